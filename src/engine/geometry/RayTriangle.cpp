#include "engine/geometry/RayTriangle.h"

namespace voxelle {

bool RaycastTriangleFront(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxT, float& t) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 normal = Vec3::Cross(e1, e2);
  const float facing = Vec3::Dot(direction, normal);
  if (!(facing < 0.f)) return false;  // parallel, or arriving from behind
  // Möller–Trumbore with the determinant's sign known to be the front side.
  const Vec3 p = Vec3::Cross(direction, e2);
  const float det = Vec3::Dot(e1, p);
  if (det == 0.f) return false;
  const float inv = 1.f / det;
  const Vec3 s = origin - a;
  const float u = Vec3::Dot(s, p) * inv;
  if (u < 0.f || u > 1.f) return false;
  const Vec3 q = Vec3::Cross(s, e1);
  const float v = Vec3::Dot(direction, q) * inv;
  if (v < 0.f || u + v > 1.f) return false;
  const float hit = Vec3::Dot(e2, q) * inv;
  if (hit < 0.f || hit > maxT) return false;
  t = hit;
  return true;
}

}  // namespace voxelle
