#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/camera/CameraRotation.h"
#include "game/camera/DoubleTap.h"

namespace voxelle {

class Camera;
class SceneObject;

// The in-game camera's gesture layer: carries the desired field of view to
// the main camera, rides on the followed point, turns two-finger pinches
// into zoom and two-finger drags into panning of the orbit pivot, re-aims
// the camera while the level is rotated, and plays the level shake.
class CameraFollow : public Behaviour {
  VOXELLE_COMPONENT(CameraFollow)
 public:
  static CameraFollow* Instance;

  Notifier RotateNotifier;          // a rotation gesture re-aimed the camera this frame
  Notifier PinchNotifier;           // after every pinch-zoom step
  Notifier PanNotifier;             // after every pan step
  Notifier SharkNotifier;           // a level shake begins
  Notifier AfterSharkNotifier;      // a level shake has ended
  Notifier HasNewLevelFOVNotifier;  // a new level's framing view was written to fieldOfView

  Ref<SceneObject> targetFollow;    // the point this object rides on
  Ref<SceneObject> targetView;      // the live level's root; absent before any level
  Ref<SceneObject> cameraRotation;  // the orbit pivot the camera looks at

  float moveSpeed = 1.f;
  float zoomSpeed = 10.f;
  float comebackSpeed = 6.f;
  float fieldOfView = 40.f;  // desired field of view of the main camera, degrees
  float perspectiveZoomSpeed = 0.5f;
  bool DemoFirstPerson = false;

  static constexpr float kMinFov = 20.f;
  static constexpr float kMaxFov = 70.f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // A level shake: colour-drift glitch for one second between the two notifiers.
  void Shark();
  // Re-frames for a new level (level start).
  void Reset();
  // One pinch step.
  void TouchZoom();
  // Frames `level` for the current heading: moves the rig there and writes
  // `fieldOfView`; at a level's start the camera may also move nearer or farther.
  bool FrameLevel(const SceneObject& level, bool atLevelStart);
  // Back onto the level (a double tap, or a key on a desktop): the pan
  // undone and the whole level framed again.
  void Recentre();
  // Where the rig stands when it frames the level: the level's centre as the camera sees it.
  Vec3 levelView() const;
  // The smallest field of view that keeps the cube well inside the screen.
  float CubeInViewFov() const;

 private:
  void RegisterEvent();
  void _OnStart(const std::vector<std::string>&) { Reset(); }
  void _ResetFOV();
  void _ResetFollowPosition();
  void TouchRotation();
  void _TouchMove();
  static void _LookAt(Transform& trans, Vec3 newDirection);
  Sequence _DoShark(float time);

  bool CubeInView(float margin) const;
  void PanTo(SceneObject& pivot, Vec3 offset);

  Vec3 _firstPos;
  Vec2 _firstTouch;
  bool _panAnchored = false;
  Vec3 _levelView;
  Ref<SceneObject> _framedLevel;  // the level `_levelView` belongs to
  Vec3 _rigVelocity;
  DoubleTap _doubleTap;
  Ref<Camera> _camera;
  Vec3 cv;
  float _cv = 0;
};

}  // namespace voxelle
