#pragma once
#include <functional>

#include "engine/view/Image.h"

namespace voxelle {

// Reads what is on screen once the current frame has been drawn: the
// window's renderer, or HeadlessScreenCapture without a window.
class ScreenCapture {
 public:
  using Done = std::function<void(const Image&)>;
  virtual ~ScreenCapture() = default;

  // `done` runs at the end of the current frame with the whole screen.
  virtual void RequestCapture(Done done) = 0;
};

}  // namespace voxelle
