#pragma once
#include "engine/math/Vec2.h"

namespace voxelle {

// What the pointer router tells a control about the pointer, in screen
// pixels (origin bottom-left, y up).
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the last frame
};

}  // namespace voxelle
