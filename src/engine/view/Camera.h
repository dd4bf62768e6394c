#pragma once
#include "engine/core/Component.h"
#include "engine/geometry/CameraProjection.h"
#include "engine/geometry/Ray.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/view/Mat4.h"

namespace voxelle {

// A perspective camera looking along its object's +Z with +Y up. Screen
// points are in pixels from the bottom-left corner; view points run 0..1
// across the view; the z of either is the distance along the view axis.
class Camera : public Component {
  VOXELLE_COMPONENT(Camera)
 public:
  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();

  bool enabled = true;
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Rgba backgroundColor = Rgba::FromHex(0x30384A);
  float aspectOverride = 0.f;  // > 0 replaces the screen's width ÷ height

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 ViewportToWorldPoint(Vec3 viewPoint) const;
  Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // From the near plane through the given point.
  Ray ViewportPointToRay(Vec3 viewPoint) const;
  Ray ScreenPointToRay(Vec3 screenPoint) const;
  // This camera's pose and lens as plain maths.
  CameraProjection projection() const;

  // World → GL eye space (which looks down −Z) and eye → clip space.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
};

}  // namespace voxelle
