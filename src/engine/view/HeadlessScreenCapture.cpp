#include "engine/view/HeadlessScreenCapture.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"

namespace voxelle {

HeadlessScreenCapture::HeadlessScreenCapture(Runtime& runtime) : runtime_(runtime) {
  runtime_.AddStage(this);
}

HeadlessScreenCapture::~HeadlessScreenCapture() {
  runtime_.RemoveStage(this);
}

void HeadlessScreenCapture::RequestCapture(Done done) { pending_.push_back(std::move(done)); }

void HeadlessScreenCapture::EndFrame() {
  if (pending_.empty()) return;
  Image img;
  img.width = std::max(runtime_.screen().width, 1);
  img.height = std::max(runtime_.screen().height, 1);
  const Camera* cam = Camera::main();
  const Rgba c = cam ? cam->backgroundColor : Rgba(0.5f, 0.5f, 0.5f);
  const std::uint8_t px[3] = {static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.r) * 255.f)),
                              static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.g) * 255.f)),
                              static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.b) * 255.f))};
  img.rgb.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3);
  for (std::size_t i = 0; i < img.rgb.size(); ++i) img.rgb[i] = px[i % 3];
  auto callbacks = std::move(pending_);
  pending_.clear();
  for (auto& cb : callbacks) cb(img);
}

}  // namespace voxelle
