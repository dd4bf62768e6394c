#pragma once
#include "engine/geometry/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShape.h"

namespace voxelle {

// The exact (narrow-phase) tests between one ray or shape and another shape.
namespace ShapeQueries {

// The first surface of `shape` the ray meets within maxDistance. Solid boxes
// are not hit from inside; meshes only on the front of their triangles.
bool Raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance, Vec3& normal);

// Whether `moving`, coming along `motion` to where it is now, overlaps
// `still` by more than `slop` at some moment on the way. The moving side is
// taken as its box (a body's shape); the still side may be triangles, which
// then count only where they are crossed.
bool Overlap(const ColliderShape& moving, Vec3 motion, const ColliderShape& still, float slop);

}  // namespace ShapeQueries

}  // namespace voxelle
