#pragma once
#include "engine/math/Vec3.h"

namespace voxelle {

// The roll directions of the cube (also the axis choice of decorative movers).
enum class MoveDirection : int { up = 0, down = 1, left = 2, right = 3, none = 4 };

// The edge a roll tips over and the axis it turns about, in the cube's unrotated frame.
struct RollGeometry {
  // Offset from the cube's centre to the bottom edge of that roll.
  static Vec3 Pivot(MoveDirection d, float size);
  static Vec3 Axis(MoveDirection d);
};

}  // namespace voxelle
