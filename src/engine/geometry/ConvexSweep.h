#pragma once
#include <span>

#include "engine/math/Vec3.h"

namespace voxelle {

// A convex piece for separating-axis tests: its corners, the normals of its
// faces and the directions of its edges (a box: 8 corners, 3 of each; a
// triangle: 3 corners, 1 normal, 3 edges).
struct ConvexPiece {
  std::span<const Vec3> corners;
  std::span<const Vec3> faceNormals;
  std::span<const Vec3> edgeDirections;
};

// Whether `moving`, carried along `motion` (its corners at time t are
// corners + motion·t, 0 ≤ t ≤ 1), overlaps `still` by more than `slop` at
// some moment. The axes include the motion crossed with every edge, so the
// answer is exact for the swept volume, not the rough box around it. With a
// zero motion it is the plain overlap test. Faces that merely touch, or
// overlap by no more than `slop`, do not count: a cube resting against a
// block is not inside it.
bool SweptOverlap(const ConvexPiece& moving, Vec3 motion, const ConvexPiece& still, float slop);

}  // namespace voxelle
