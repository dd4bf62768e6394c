#pragma once
#include "engine/math/Vec2.h"

namespace voxelle {

// The phases of a touch, in the order a phone reports them: Began in the
// frame the finger comes down, then Moved or Stationary each frame, then
// Ended for exactly one frame, after which the touch is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen this frame. Positions are pixels with the origin
// at the bottom-left corner, y up.
struct Touch {
  int fingerId = 0;  // the lowest number free when the finger came down: the first finger is 0
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the last frame; zero in the Began frame
};

}  // namespace voxelle
