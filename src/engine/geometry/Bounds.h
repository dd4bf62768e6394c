#pragma once
#include "engine/geometry/Ray.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// An axis-aligned box held as centre and extents (half the size).
struct Bounds {
  Vec3 center;
  Vec3 extents;

  Bounds() = default;
  // Takes the full size, as the platform's own bounds do.
  Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vec3 min, Vec3 max);

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }
  void SetMinMax(Vec3 min, Vec3 max);

  // Points on the faces count as inside; boxes that only touch intersect.
  bool Contains(Vec3 point) const;
  bool Contains(const Bounds& other) const;
  bool Intersects(const Bounds& other) const;

  void Encapsulate(Vec3 point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis (extents by half of it).
  void Expand(float amount);
  Vec3 ClosestPoint(Vec3 point) const;

  // Distance along the ray to where it enters the box; 0 when the origin
  // lies inside. False when the box is missed or lies behind the origin.
  bool IntersectRay(const Ray& ray, float& distance) const;

  bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace voxelle
