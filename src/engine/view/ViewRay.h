#pragma once
#include "engine/math/Vec3.h"

namespace voxelle {

// A half-line from a camera into the scene; direction has unit length.
struct ViewRay {
  Vec3 origin;
  Vec3 direction;
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace voxelle
