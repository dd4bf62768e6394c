#include "engine/geometry/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voxelle {

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(Vec3 min, Vec3 max) {
  center = (min + max) * 0.5f;
  extents = (max - min) * 0.5f;
}

bool Bounds::Contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Contains(const Bounds& o) const { return Contains(o.min()) && Contains(o.max()); }

bool Bounds::Intersects(const Bounds& o) const {
  const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vec3 p) { SetMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(Vec3::Min(min(), o.min()), Vec3::Max(max(), o.max())); }

void Bounds::Expand(float amount) { extents += Vec3::One() * (amount * 0.5f); }

Vec3 Bounds::ClosestPoint(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vec3 loV = min(), hiV = max();
  const float lo[3] = {loV.x, loV.y, loV.z};
  const float hi[3] = {hiV.x, hiV.y, hiV.z};
  float tNear = 0.f;
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i];
    float t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  distance = tNear;
  return true;
}

}  // namespace voxelle
