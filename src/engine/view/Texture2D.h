#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/view/Image.h"

namespace voxelle {

// An 8-bit RGBA picture in memory, row 0 at the top. The renderer uploads
// it again whenever revision() changes.
class Texture2D {
 public:
  Texture2D(int width, int height, Rgba fill = Rgba::White());

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  void SetPixel(int x, int y, Rgba c);
  Rgba GetPixel(int x, int y) const;
  // Replaces every pixel from tightly packed RGB rows (top row first).
  void SetPixelsRgb(const std::vector<std::uint8_t>& rgb);
  bool smooth = true;  // bilinear filtering when drawn
  bool repeat = false;  // wraps around past its edges instead of clamping

  // A screenshot as a picture, e.g. for a preview sprite.
  static Texture2D FromImage(const Image& image);
  // A one-column picture that fades from `top` to `bottom`.
  static Texture2D VerticalGradient(int height, Rgba top, Rgba bottom);

  unsigned long long revision() const { return revision_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  unsigned long long revision_ = 1;
};

}  // namespace voxelle
