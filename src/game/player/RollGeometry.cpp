/*
 * Looks up the bottom edge and the turn axis of each cube roll; the two tables belong together, so
 * a direction changed in one needs the same change in the other.
 */
#include "game/player/RollGeometry.h"

namespace voxelle {

Vec3 RollGeometry::Pivot(MoveDirection d, float s) {
  const float h = s / 2;
  switch (d) {
    // For s = 2, h is 1 and the edge lies at (0, -1, -1).
    case MoveDirection::up: return {0, -h, -h};
    case MoveDirection::down: return {0, -h, h};
    case MoveDirection::left: return {h, -h, 0};
    case MoveDirection::right: return {-h, -h, 0};
    default: return Vec3::Zero();
  }
}

Vec3 RollGeometry::Axis(MoveDirection d) {
  switch (d) {
    case MoveDirection::up: return {-1, 0, 0};
    case MoveDirection::down: return {1, 0, 0};
    case MoveDirection::left: return {0, 0, -1};
    case MoveDirection::right: return {0, 0, 1};
    default: return Vec3::Zero();
  }
}

}  // namespace voxelle
