#include "engine/geometry/OrientedBox.h"

#include <cmath>

namespace voxelle {

Vec3 OrientedBox::Axis(int i) const {
  switch (i) {
    case 0:
      return rotation * Vec3::Right();
    case 1:
      return rotation * Vec3::Up();
    default:
      return rotation * Vec3::Forward();
  }
}

std::array<Vec3, 8> OrientedBox::Corners() const {
  const Vec3 ax = Axis(0) * halfExtents.x, ay = Axis(1) * halfExtents.y, az = Axis(2) * halfExtents.z;
  std::array<Vec3, 8> c;
  for (int i = 0; i < 8; ++i)
    c[std::size_t(i)] = center + ((i & 1) ? ax : -ax) + ((i & 2) ? ay : -ay) + ((i & 4) ? az : -az);
  return c;
}

Bounds OrientedBox::WorldBounds() const {
  const Vec3 ax = Axis(0), ay = Axis(1), az = Axis(2);
  const Vec3 e{std::fabs(ax.x) * halfExtents.x + std::fabs(ay.x) * halfExtents.y + std::fabs(az.x) * halfExtents.z,
               std::fabs(ax.y) * halfExtents.x + std::fabs(ay.y) * halfExtents.y + std::fabs(az.y) * halfExtents.z,
               std::fabs(ax.z) * halfExtents.x + std::fabs(ay.z) * halfExtents.y + std::fabs(az.z) * halfExtents.z};
  Bounds b;
  b.center = center;
  b.extents = e;
  return b;
}

bool OrientedBox::Contains(Vec3 p) const {
  const Vec3 l = rotation.Inverse() * (p - center);
  return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y && std::fabs(l.z) <= halfExtents.z;
}

bool OrientedBox::RaycastFromOutside(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
  const Quat inv = rotation.Inverse();
  const Vec3 ol = inv * (ray.origin - center);
  const Vec3 dl = inv * ray.direction;
  const float o[3] = {ol.x, ol.y, ol.z};
  const float d[3] = {dl.x, dl.y, dl.z};
  const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  float tEnter = -INFINITY, tExit = INFINITY;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t0 = (-h[i] - o[i]) / d[i];
    float t1 = (h[i] - o[i]) / d[i];
    // Entering through the face that looks back at the ray.
    float sign = d[i] > 0 ? -1.f : 1.f;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    if (t1 < tExit) tExit = t1;
    if (tEnter > tExit) return false;
  }
  if (enterAxis < 0 || tEnter < 0.f || tEnter > maxDistance) return false;
  distance = tEnter;
  normal = Axis(enterAxis) * enterSign;
  return true;
}

}  // namespace voxelle
