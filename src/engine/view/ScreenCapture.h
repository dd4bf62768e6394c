#pragma once
#include <algorithm>
#include <functional>

#include "engine/view/Image.h"

namespace voxelle {

// Reads what is on screen once the current frame has been drawn: the
// window's renderer, or HeadlessScreenCapture without a window.
class ScreenCapture {
 public:
  // Given the picture to keep: a screen-sized copy would cost a frame.
  using Done = std::function<void(Image)>;
  // The block whose lower-left corner is (x, y) counted from the screen's
  // bottom-left, as screen positions are; an empty one is the whole screen.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // This area within a screen of that size: clipped, or the whole screen.
    Area On(int screenWidth, int screenHeight) const {
      if (empty()) return {0, 0, screenWidth, screenHeight};
      const int x0 = std::clamp(x, 0, screenWidth), x1 = std::clamp(x + width, 0, screenWidth);
      const int y0 = std::clamp(y, 0, screenHeight), y1 = std::clamp(y + height, 0, screenHeight);
      return {x0, y0, x1 - x0, y1 - y0};
    }
  };
  virtual ~ScreenCapture() = default;

  // `done` runs at the end of the current frame with that part of the
  // screen (reading only the part keeps the frame short).
  virtual void RequestCapture(Area area, Done done) = 0;
  void RequestCapture(Done done) { RequestCapture(Area{}, std::move(done)); }
};

}  // namespace voxelle
