#pragma once
#include "engine/math/Vec3.h"

namespace voxelle {

// A half-line. The direction is kept at unit length so that distances along
// the ray are world distances; a zero direction stays zero and hits nothing.
struct Ray {
  Vec3 origin;
  Vec3 direction;

  Ray() = default;
  Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace voxelle
