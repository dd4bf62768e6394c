#pragma once

namespace voxelle {

class Scene;
class SceneObject;
class Camera;
class CameraController;
class CameraFollow;
class CameraRotation;
class EventTrigger;

// The in-game camera as the game scene arranges it:
//   "CameraRig"     CameraController — eases toward the player/level midpoint
//   "CameraFollow"  CameraFollow     — rides on "CameraRig", carries no rotation
//     "CameraPivot" CameraRotation   — yaw 180 at level start; panning offsets it
//       "Main Camera" Camera + GlitchEffect, behind and above the pivot, aimed at it
// Turning the pivot orbits the camera about the level, and since the cube's
// swipes are measured under the main camera they follow the view.
struct CameraRig {
  static constexpr float kDistance = 16.f;  // camera to pivot
  static constexpr float kPitch = 52.f;     // degrees below the horizon

  // Builds the rig; `player` is the followed cube (may be set later on the controller).
  static CameraRig Install(Scene& scene, SceneObject* player);
  // A press on `handle` starts a rotation drag that moves `compassPointer`.
  static void BindRotationHandle(CameraRotation& rotation, EventTrigger& handle, SceneObject* compassPointer);
  // Holding `button` turns the view by `direction` (+1 as a drag to the left,
  // −1 as one to the right) until the pointer is released. It hands the
  // rotation the compass pointer too, so a player who only ever uses the
  // buttons still sees the heading.
  static void BindRotationButton(CameraRotation& rotation, EventTrigger& button, SceneObject* compassPointer,
                                 int direction);

  Camera* camera = nullptr;
  CameraController* controller = nullptr;
  CameraFollow* follow = nullptr;
  CameraRotation* rotation = nullptr;
  SceneObject* pivot = nullptr;
};

}  // namespace voxelle
