// Screen captures: asked for during a frame, served from the finished
// picture at its end.
#include <algorithm>
#include <cstring>

#include "engine/render/GlRenderer.h"

namespace voxelle {

void GlRenderer::RequestCapture(Area area, Done done) { pendingCaptures_.emplace_back(area, std::move(done)); }

Image GlRenderer::ReadScreen(Area area) {
  Image out;
  out.width = area.width;
  out.height = area.height;
  if (out.empty()) return out;
  const std::size_t row = static_cast<std::size_t>(area.width), rows = static_cast<std::size_t>(area.height);
  // One buffer, read as RGBA and made RGB in place: each fresh screen-sized
  // buffer costs the frame its page faults.
  std::vector<std::uint8_t>& px = out.rgb;
  px.resize(row * rows * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // Each RGB byte lands at or before the RGBA byte it comes from.
  for (std::size_t i = 0, o = 0; i < px.size(); i += 4, o += 3) {
    px[o] = px[i];
    px[o + 1] = px[i + 1];
    px[o + 2] = px[i + 2];
  }
  px.resize(row * rows * 3);
  // GL's first row is the bottom one; pictures start at the top.
  const std::size_t bytes = row * 3;
  std::vector<std::uint8_t> spare(bytes);
  for (std::size_t y = 0; y < rows / 2; ++y) {
    std::uint8_t* top = px.data() + y * bytes;
    std::uint8_t* bottom = px.data() + (rows - 1 - y) * bytes;
    std::memcpy(spare.data(), top, bytes);
    std::memcpy(top, bottom, bytes);
    std::memcpy(bottom, spare.data(), bytes);
  }
  return out;
}

void GlRenderer::EndFrame() {
  if (pendingCaptures_.empty() || !Runtime::HasCurrent()) return;
  const Screen& s = Runtime::Current().screen();
  auto requests = std::move(pendingCaptures_);
  pendingCaptures_.clear();
  for (auto& [area, done] : requests) done(ReadScreen(area.On(std::max(s.width, 1), std::max(s.height, 1))));
}

}  // namespace voxelle
