#include "engine/geometry/CameraProjection.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace voxelle {

namespace {
float TanHalf(float fieldOfView) { return std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f); }
}  // namespace

Vec3 CameraProjection::ViewportToWorldPoint(Vec3 v) const {
  const float th = TanHalf(fieldOfView);
  const Vec3 local{(2.f * v.x - 1.f) * th * aspect() * v.z, (2.f * v.y - 1.f) * th * v.z, v.z};
  return position + rotation * local;
}

Vec3 CameraProjection::WorldToViewportPoint(Vec3 world) const {
  const Vec3 local = rotation.Inverse() * (world - position);
  const float th = TanHalf(fieldOfView);
  // A point in the camera's own plane has no projection; keep it finite.
  const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  return {local.x / (z * th * aspect()) * 0.5f + 0.5f, local.y / (z * th) * 0.5f + 0.5f, local.z};
}

Vec3 CameraProjection::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint({s.x / pixelWidth, s.y / pixelHeight, s.z});
}

Vec3 CameraProjection::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

Ray CameraProjection::ViewportPointToRay(Vec2 v) const {
  const Vec3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  return Ray(onNear, onNear - position);
}

Ray CameraProjection::ScreenPointToRay(Vec2 s) const {
  return ViewportPointToRay({s.x / pixelWidth, s.y / pixelHeight});
}

}  // namespace voxelle
