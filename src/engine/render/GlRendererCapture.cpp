// Screen captures: asked for during a frame, served from the finished
// picture at its end.
#include <algorithm>

#include "engine/render/GlRenderer.h"

namespace voxelle {

void GlRenderer::RequestCapture(Area area, Done done) { pendingCaptures_.emplace_back(area, std::move(done)); }

void GlRenderer::ReadScreen(Area area, Image& out) {
  const int width = area.width, height = area.height;
  out.width = width;
  out.height = height;
  const std::size_t row = static_cast<std::size_t>(width);
  readBack_.resize(row * static_cast<std::size_t>(height) * 4);
  out.rgb.resize(row * static_cast<std::size_t>(height) * 3);
  if (out.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(area.x, area.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBack_.data());
  // GL's first row is the bottom one; pictures start at the top.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = &readBack_[static_cast<std::size_t>(height - 1 - y) * row * 4];
    std::uint8_t* dst = &out.rgb[static_cast<std::size_t>(y) * row * 3];
    for (int x = 0; x < width; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
}

void GlRenderer::EndFrame() {
  if (pendingCaptures_.empty() || !Runtime::HasCurrent()) return;
  const Screen& s = Runtime::Current().screen();
  auto requests = std::move(pendingCaptures_);
  pendingCaptures_.clear();
  for (auto& [area, done] : requests) {
    ReadScreen(area.On(std::max(s.width, 1), std::max(s.height, 1)), captured_);
    done(captured_);
  }
}

}  // namespace voxelle
