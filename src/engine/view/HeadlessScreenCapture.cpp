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

void HeadlessScreenCapture::RequestCapture(Area area, Done done) { pending_.emplace_back(area, std::move(done)); }

void HeadlessScreenCapture::EndFrame() {
  if (pending_.empty()) return;
  const Camera* cam = Camera::main();
  const Rgba c = cam ? cam->backgroundColor : Rgba(0.5f, 0.5f, 0.5f);
  const std::uint8_t px[3] = {static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.r) * 255.f)),
                              static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.g) * 255.f)),
                              static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.b) * 255.f))};
  auto requests = std::move(pending_);
  pending_.clear();
  for (auto& [area, done] : requests) {
    const Area on = area.On(std::max(runtime_.screen().width, 1), std::max(runtime_.screen().height, 1));
    Image img;
    img.width = on.width;
    img.height = on.height;
    img.rgb.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3);
    for (std::size_t i = 0; i < img.rgb.size(); ++i) img.rgb[i] = px[i % 3];
    done(std::move(img));
  }
}

}  // namespace voxelle
