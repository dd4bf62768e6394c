#include "engine/view/Camera.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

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

CameraProjection Camera::projection() const {
  CameraProjection p;
  p.position = transform().position();
  p.rotation = transform().rotation();
  p.fieldOfView = fieldOfView;
  p.nearClipPlane = nearClipPlane;
  // The projection's aspect comes from its pixel sizes: keep the height and
  // widen or narrow the width so an overridden aspect still holds.
  p.pixelHeight = float(pixelHeight());
  p.pixelWidth = aspectOverride > 0.f ? p.pixelHeight * aspectOverride : float(pixelWidth());
  return p;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const { return projection().ViewportToWorldPoint(v); }
Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return projection().WorldToViewportPoint(world); }

// Screen points stay real pixels even when the aspect is overridden.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint({s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(Vec3 v) const { return projection().ViewportPointToRay({v.x, v.y}); }

Ray Camera::ScreenPointToRay(Vec3 s) const {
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
