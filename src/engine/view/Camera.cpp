#include "engine/view/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace voxelle {

Camera* Camera::main() {
  if (!Runtime::HasCurrent()) return nullptr;
  for (Camera* c : Runtime::Current().scene().FindObjectsOfType<Camera>())
    if (c->enabled && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::pixelWidth() const { return Runtime::HasCurrent() ? std::max(Runtime::Current().screen().width, 1) : 540; }
int Camera::pixelHeight() const {
  return Runtime::HasCurrent() ? std::max(Runtime::Current().screen().height, 1) : 960;
}

float Camera::aspect() const {
  if (aspectOverride > 0.f) return aspectOverride;
  return float(pixelWidth()) / float(pixelHeight());
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const float tanHalf = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
  const Vec3 local{(2.f * v.x - 1.f) * tanHalf * aspect() * v.z, (2.f * v.y - 1.f) * tanHalf * v.z, v.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint({s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  const float tanHalf = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
  // A point in the camera's plane has no projection; keep it finite.
  const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  return {local.x / (z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

ViewRay Camera::ViewportPointToRay(Vec3 v) const {
  const Vec3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  return {onNear, (onNear - transform().position()).Normalized()};
}

ViewRay Camera::ScreenPointToRay(Vec3 s) const {
  return ViewportPointToRay({s.x / float(pixelWidth()), s.y / float(pixelHeight()), 0});
}

Mat4 Camera::viewMatrix() const {
  const Mat4 world = Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
  return Mat4::Scale({1, 1, -1}) * world.Inverse();
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace voxelle
