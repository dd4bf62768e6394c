#pragma once
#include "engine/geometry/Bounds.h"

namespace voxelle {

class Camera;
class SceneObject;

// Frames a level for the in-game camera: centres the level's box in the part
// of the screen the interface leaves free and finds the field of view that
// fills that part. Beyond the zoom's limits the camera moves nearer or
// farther instead, so a tiny level is not a speck and a wide one not clipped.
class LevelFraming {
 public:
  // The free part of the screen, in viewport fractions (0..1, y up).
  struct Area {
    float left = 0.04f, right = 0.96f, bottom = 0.12f, top = 0.7f;
  };
  static constexpr float kFill = 0.9f;  // share of the free area's limiting side the level takes
  static constexpr float kMinFov = 20.f, kMaxFov = 70.f;  // the pinch's limits
  static constexpr float kMinDistance = 6.f, kMaxDistance = 60.f;

  // Below the title card and the top buttons, above the view's controls.
  static Area FreeArea();
  // The world box of a level: its first child's mesh (the ground), as placed.
  static bool LevelBox(const SceneObject& levelRoot, Bounds& box);

  // Moves `rig` (the object the camera's pivot rides on) and, when
  // `mayMoveCamera`, the camera along its line of sight; returns the field
  // of view. The camera's own field of view is left as it was.
  static float Frame(SceneObject& rig, SceneObject& follow, Camera& camera, const Bounds& box, Area area,
                     bool mayMoveCamera);
};

}  // namespace voxelle
