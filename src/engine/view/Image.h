#pragma once
#include <cstdint>
#include <vector>

namespace voxelle {

// 8-bit RGB pixels, top row first, as a screenshot is saved.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  bool empty() const { return width <= 0 || height <= 0; }

  // The w × h block whose lower-left corner is (x, y) counted from the
  // BOTTOM-left, as screen positions are; clipped to the picture.
  Image Region(int x, int y, int w, int h) const;
};

}  // namespace voxelle
