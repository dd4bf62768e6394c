#include "engine/view/Texture2D.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace voxelle {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

Texture2D::Texture2D(int width, int height, Rgba fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  // One conversion for the whole picture: start-up makes screen-sized
  // textures, and converting every pixel was a tenth of it.
  const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, pixels_.begin() + std::ptrdiff_t(i));
  ++revision_;
}

void Texture2D::SetPixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++revision_;
}

Rgba Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {float(p[0]) / 255.f, float(p[1]) / 255.f, float(p[2]) / 255.f, float(p[3]) / 255.f};
}

void Texture2D::SetPixelsRgb(const std::vector<std::uint8_t>& rgb) {
  const std::size_t n = std::min(rgb.size() / 3, pixels_.size() / 4);
  for (std::size_t i = 0; i < n; ++i) {
    pixels_[i * 4 + 0] = rgb[i * 3 + 0];
    pixels_[i * 4 + 1] = rgb[i * 3 + 1];
    pixels_[i * 4 + 2] = rgb[i * 3 + 2];
    pixels_[i * 4 + 3] = 255;
  }
  ++revision_;
}

Texture2D Texture2D::FromImage(const Image& image) {
  Texture2D t(image.width, image.height);
  t.SetPixelsRgb(image.rgb);
  return t;
}

Texture2D Texture2D::VerticalGradient(int height, Rgba top, Rgba bottom) {
  Texture2D t(1, height);
  const int h = t.height();
  for (int y = 0; y < h; ++y) t.SetPixel(0, y, Mathf::Lerp(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.f));
  return t;
}

}  // namespace voxelle
