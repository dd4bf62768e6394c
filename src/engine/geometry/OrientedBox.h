#pragma once
#include <array>

#include "engine/geometry/Bounds.h"
#include "engine/geometry/Ray.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// A box turned by a rotation: what a box collider becomes once its object is
// moved, rotated and scaled. Rays are tested in the box's own frame, so a
// rolling cube is hit where it really is, not where its axis-aligned
// bounds reach.
struct OrientedBox {
  Vec3 center;
  Quat rotation;
  Vec3 halfExtents;

  // Unit axes of the box in world space: 0 right, 1 up, 2 forward.
  Vec3 Axis(int i) const;
  std::array<Vec3, 3> Axes() const { return {Axis(0), Axis(1), Axis(2)}; }
  std::array<Vec3, 8> Corners() const;
  // The smallest axis-aligned box around it.
  Bounds WorldBounds() const;
  bool Contains(Vec3 point) const;

  // Where a ray coming from outside enters the box. A ray whose origin lies
  // inside reports nothing, as the platform's ray casts do: a probe cast
  // from the cube's centre must not stop on the cube itself.
  bool RaycastFromOutside(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;
};

}  // namespace voxelle
