#include "engine/view/Image.h"

#include <algorithm>
#include <cstring>

namespace voxelle {

Image Image::Region(int x, int y, int w, int h) const {
  Image out;
  const int x0 = std::clamp(x, 0, width), x1 = std::clamp(x + w, 0, width);
  const int y0 = std::clamp(y, 0, height), y1 = std::clamp(y + h, 0, height);
  out.width = x1 - x0;
  out.height = y1 - y0;
  if (out.empty()) return Image{};
  out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
  // Row r of the result (from the top) is screen row y1 - 1 - r from the bottom.
  for (int r = 0; r < out.height; ++r) {
    const int srcRow = height - 1 - (y1 - 1 - r);
    std::memcpy(&out.rgb[static_cast<std::size_t>(r) * static_cast<std::size_t>(out.width) * 3],
                &rgb[(static_cast<std::size_t>(srcRow) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 3],
                static_cast<std::size_t>(out.width) * 3);
  }
  return out;
}

}  // namespace voxelle
