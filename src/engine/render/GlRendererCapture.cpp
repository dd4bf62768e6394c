// Screen captures: asked for during a frame, served from the finished
// picture at its end.
#include <algorithm>

#include "engine/render/GlRenderer.h"

namespace voxelle {

void GlRenderer::RequestCapture(Done done) { pendingCaptures_.push_back(std::move(done)); }

Image GlRenderer::ReadScreen(int width, int height) {
  Image img;
  img.width = width;
  img.height = height;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  img.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // GL's first row is the bottom one; pictures start at the top.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = &rgba[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4];
    std::uint8_t* dst = &img.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];
    for (int x = 0; x < width; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return img;
}

void GlRenderer::EndFrame() {
  if (pendingCaptures_.empty() || !Runtime::HasCurrent()) return;
  const Screen& s = Runtime::Current().screen();
  const Image img = ReadScreen(std::max(s.width, 1), std::max(s.height, 1));
  auto callbacks = std::move(pendingCaptures_);
  pendingCaptures_.clear();
  for (auto& cb : callbacks) cb(img);
}

}  // namespace voxelle
