#pragma once
#include "engine/geometry/Ray.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// The perspective maths of a camera, free of any scene object so that it
// runs headless and in tests. The camera looks along its +Z with +Y up
// (left-handed, Y-up world).
//
// Screen points are pixels with the origin at the BOTTOM-left corner of the
// screen and y growing upward; a window backend whose events count y from
// the top flips them before they reach the game. View points run 0..1
// across the view, (0, 0) bottom-left. For either, z is the distance in
// front of the camera along its forward axis.
struct CameraProjection {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float pixelWidth = 540.f;
  float pixelHeight = 960.f;

  float aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.f; }

  Vec3 ViewportToWorldPoint(Vec3 viewPoint) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The ray from the camera through the point, starting on the near plane.
  // Its origin moves with the point, which is what drags are measured by.
  Ray ViewportPointToRay(Vec2 viewPoint) const;
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  Ray ScreenPointToRay(Vec3 screenPoint) const { return ScreenPointToRay(Vec2{screenPoint.x, screenPoint.y}); }
};

}  // namespace voxelle
