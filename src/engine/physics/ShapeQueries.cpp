#include "engine/physics/ShapeQueries.h"

#include <array>
#include <cmath>

#include "engine/geometry/ConvexSweep.h"
#include "engine/geometry/RayTriangle.h"

namespace voxelle::ShapeQueries {

namespace {

Vec3 SafeDivide(Vec3 v, Vec3 s) { return {v.x / s.x, v.y / s.y, v.z / s.z}; }

bool RaycastTriangles(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
  const Vec3 s = shape.meshScale;
  if (s.x == 0 || s.y == 0 || s.z == 0) return false;
  const Quat inv = shape.meshRotation.Inverse();
  // Affine map into the mesh's frame: t along the local ray is still the
  // world distance, because the world direction has unit length.
  const Vec3 ol = SafeDivide(inv * (ray.origin - shape.meshPosition), s);
  const Vec3 dl = SafeDivide(inv * ray.direction, s);
  const bool mirrored = s.x * s.y * s.z < 0;  // a mirror turns the winding over
  const auto& v = shape.mesh->vertices();
  const auto& tri = shape.mesh->triangles();
  float best = maxDistance;
  bool found = false;
  Vec3 bestLocalNormal;
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    const Vec3 a = v[tri[i]];
    const Vec3 b = v[tri[i + (mirrored ? 2 : 1)]];
    const Vec3 c = v[tri[i + (mirrored ? 1 : 2)]];
    float t;
    if (RaycastTriangleFront(ol, dl, a, b, c, best, t)) {
      best = t;
      found = true;
      bestLocalNormal = Vec3::Cross(b - a, c - a);
    }
  }
  if (!found) return false;
  // Normals take the inverse scale; then face the ray that hit the front.
  Vec3 n = (shape.meshRotation * SafeDivide(bestLocalNormal, s)).Normalized();
  if (Vec3::Dot(n, ray.direction) > 0) n = -n;
  distance = best;
  normal = n;
  return true;
}

struct BoxPiece {
  std::array<Vec3, 8> corners;
  std::array<Vec3, 3> axes;
  ConvexPiece piece() const { return {corners, axes, axes}; }
};

BoxPiece MakeBoxPiece(const OrientedBox& box, Vec3 offset) {
  BoxPiece p{box.Corners(), box.Axes()};
  for (Vec3& c : p.corners) c += offset;
  return p;
}

// Extent of the moving box over its whole path, for a cheap first cut.
Bounds SweptBounds(const OrientedBox& box, Vec3 motion) {
  Bounds b = box.WorldBounds();
  Bounds start = b;
  start.center -= motion;
  b.Encapsulate(start);
  return b;
}

bool OverlapTriangles(const BoxPiece& moving, const Bounds& movingPath, Vec3 motion, const ColliderShape& still,
                      float slop) {
  const auto& v = still.mesh->vertices();
  const auto& tri = still.mesh->triangles();
  auto toWorld = [&](Vec3 p) { return still.meshPosition + still.meshRotation * Vec3::Scale(still.meshScale, p); };
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    const std::array<Vec3, 3> c = {toWorld(v[tri[i]]), toWorld(v[tri[i + 1]]), toWorld(v[tri[i + 2]])};
    Bounds tb = Bounds::FromMinMax(Vec3::Min(c[0], Vec3::Min(c[1], c[2])), Vec3::Max(c[0], Vec3::Max(c[1], c[2])));
    if (!tb.Intersects(movingPath)) continue;
    const std::array<Vec3, 3> edges = {c[1] - c[0], c[2] - c[1], c[0] - c[2]};
    const std::array<Vec3, 1> normal = {Vec3::Cross(edges[0], c[2] - c[0])};
    if (normal[0].SqrMagnitude() == 0) continue;  // a degenerate triangle has no inside to reach
    if (SweptOverlap(moving.piece(), motion, {c, normal, edges}, slop)) return true;
  }
  return false;
}

}  // namespace

bool Raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
  if (!shape.valid || ray.direction.SqrMagnitude() == 0) return false;
  if (!shape.usesTriangles()) return shape.box.RaycastFromOutside(ray, maxDistance, distance, normal);
  // The turned box around the mesh rejects most rays before any triangle.
  float enter;
  Vec3 ignored;
  if (!shape.box.Contains(ray.origin) && !shape.box.RaycastFromOutside(ray, maxDistance, enter, ignored)) return false;
  return RaycastTriangles(shape, ray, maxDistance, distance, normal);
}

bool Overlap(const ColliderShape& moving, Vec3 motion, const ColliderShape& still, float slop) {
  if (!moving.valid || !still.valid) return false;
  const BoxPiece m = MakeBoxPiece(moving.box, -motion);
  if (still.usesTriangles()) return OverlapTriangles(m, SweptBounds(moving.box, motion), motion, still, slop);
  const BoxPiece s = MakeBoxPiece(still.box, Vec3::Zero());
  return SweptOverlap(m.piece(), motion, s.piece(), slop);
}

}  // namespace voxelle::ShapeQueries
