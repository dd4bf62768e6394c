#pragma once
#include <functional>

#include "engine/view/Image.h"

namespace voxelle {

// Reads what is on screen once the current frame has been drawn. The window
// backend installs the real one; without a window there is none and
// callers fall back (see Current()).
class ScreenCapture {
 public:
  using Done = std::function<void(const Image&)>;
  virtual ~ScreenCapture() = default;

  // `done` runs at the end of the current frame with the whole screen.
  virtual void RequestCapture(Done done) = 0;

  static ScreenCapture* Current();
  static void SetCurrent(ScreenCapture* capture);  // null to remove
};

}  // namespace voxelle
