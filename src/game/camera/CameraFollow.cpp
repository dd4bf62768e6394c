#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/LevelFraming.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"

namespace voxelle {

CameraFollow* CameraFollow::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] {
  CameraFollow::Instance = nullptr;
  CameraRotation::isRotation = false;
}};

Input& In() { return Runtime::Current().input(); }
float Dt() { return Runtime::Current().time().deltaTime; }
float FixedDt() { return Runtime::Current().time().fixedDeltaTime; }

// The pivot's offset from the followed point. The follow object carries no
// rotation, so the offset is also the pivot's world displacement: undoing it
// undoes a pan without undoing the follow.
Vec3 PivotOffset(const SceneObject& pivot) { return pivot.transform().localPosition(); }
void SetPivotOffset(SceneObject& pivot, Vec3 p) { pivot.transform().SetLocalPosition(p); }
}  // namespace

void CameraFollow::Awake() {
  _camera = Camera::main();
  RegisterEvent();
  if (DemoFirstPerson)
    if (SceneObject* player = CurrentScene().Find("Player")) targetFollow = player;
  Instance = this;
}

void CameraFollow::OnDestroy() {
  GameManager::startGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &CameraFollow::_OnStart);
  if (Instance == this) Instance = nullptr;
}

void CameraFollow::RegisterEvent() {
  GameManager::startGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &CameraFollow::_OnStart);
}

void CameraFollow::Update() {
  if (!targetView) return;
  if (!_camera) _camera = Camera::main();
  _ResetFOV();
  _ResetFollowPosition();
  TouchRotation();
  // Not while a roll is under way; a level's start, before any roll, is not one.
  if (PlayerControl::Instance == nullptr || PlayerControl::Instance->IsIdle()) TouchZoom();
  _TouchMove();
  if (_doubleTap.Feed(In(), Runtime::Current().time().time)) Recentre();
}

// Whoever asks for a narrower view (the pinch, the zoom onto the player),
// the camera stops narrowing where the cube would leave the screen.
void CameraFollow::_ResetFOV() {
  if (!_camera) return;
  const float wanted = std::max(fieldOfView, std::min(CubeInViewFov(), kMaxFov));
  _camera->fieldOfView = Mathf::SmoothDamp(_camera->fieldOfView, wanted, _cv, Dt() * zoomSpeed, Dt());
}

float CameraFollow::CubeInViewFov() const {
  if (!_camera || PlayerControl::Instance == nullptr) return 0;
  const Transform& cam = _camera->transform();
  const Vec3 d = PlayerControl::Instance->transform().position() - cam.position();
  const float z = Vec3::Dot(d, cam.forward());
  if (z < 1.f) return 0;
  constexpr float kRadius = 0.9f, kShare = 0.8f;  // the cube's reach; the share of the half-screen it may use
  const float x = std::fabs(Vec3::Dot(d, cam.right())) + kRadius, y = std::fabs(Vec3::Dot(d, cam.up())) + kRadius;
  const float t = std::max(y, x / std::max(_camera->aspect(), 0.1f)) / (z * kShare);
  return 2.f * std::atan(t) * Mathf::kRad2Deg;
}

bool CameraFollow::CubeInView(float margin) const {
  if (!_camera || PlayerControl::Instance == nullptr) return true;
  const Vec3 v = _camera->WorldToViewportPoint(PlayerControl::Instance->transform().position());
  return v.z > 0 && v.x >= margin && v.x <= 1 - margin && v.y >= margin && v.y <= 1 - margin;
}

bool CameraFollow::FrameLevel(const SceneObject& level, bool atLevelStart) {
  Bounds box;
  if (!_camera || !targetFollow || !LevelFraming::LevelBox(level, box)) return false;
  fieldOfView = LevelFraming::Frame(*targetFollow, gameObject(), *_camera, box, LevelFraming::FreeArea(), atLevelStart);
  _levelView = targetFollow->transform().position();
  _framedLevel = const_cast<SceneObject*>(&level);
  return true;
}

Vec3 CameraFollow::levelView() const {
  if (targetView && _framedLevel.get() == targetView.get()) return _levelView;
  return targetView ? targetView->transform().position() : Vec3::Zero();
}

void CameraFollow::Recentre() {
  if (!targetView || !cameraRotation) return;
  SetPivotOffset(*cameraRotation, Vec3::Zero());
  cv = Vec3::Zero();
  if (CameraController::Instance) CameraController::Instance->canFollow = false;
  FrameLevel(*targetView, false);
}

void CameraFollow::_ResetFollowPosition() {
  if (targetFollow) transform().SetPosition(targetFollow->transform().position());
}

void CameraFollow::TouchRotation() {
  if (!CameraRotation::isRotation || !cameraRotation) return;
  SceneObject& pivot = *cameraRotation;
  SetPivotOffset(pivot, Mathf::SmoothDamp(PivotOffset(pivot), Vec3::Zero(), cv, Dt() * comebackSpeed, Dt()));
  // The level stays framed as it turns: the rig eases onto the level's
  // centre for this heading and the view widens or narrows to fit it.
  if (targetView && targetFollow) {
    const Vec3 from = targetFollow->transform().position();
    if (FrameLevel(*targetView, false)) {
      const Vec3 to = Mathf::SmoothDamp(from, _levelView, _rigVelocity, Dt() * comebackSpeed, Dt());
      targetFollow->transform().SetPosition(to);
      transform().SetPosition(to);
    }
  }
  if (CameraController::Instance) CameraController::Instance->canFollow = false;
  if (_camera) _LookAt(_camera->transform(), pivot.transform().position() - _camera->transform().position());
  RotateNotifier.Raise();
}

void CameraFollow::TouchZoom() {
  const Input& in = In();
  if (CameraRotation::isRotation || in.touchCount() != 2 || !_camera) return;
  PlayerState::isLockController = true;
  const Touch& t0 = in.GetTouch(0);
  const Touch& t1 = in.GetTouch(1);
  const float previousDistance = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Magnitude();
  const float currentDistance = (t0.position - t1.position).Magnitude();
  const float was = _camera->fieldOfView;
  _camera->fieldOfView += (previousDistance - currentDistance) * perspectiveZoomSpeed * Dt();
  // A step that narrows stops where the cube would leave the screen: one
  // long frame's step could otherwise overshoot it before _ResetFOV eases back.
  if (_camera->fieldOfView < was)
    _camera->fieldOfView = std::max(_camera->fieldOfView, std::min(was, CubeInViewFov()));
  fieldOfView = std::clamp(_camera->fieldOfView, kMinFov, kMaxFov);
  PinchNotifier.Raise();
  PlayerState::isLockController = false;
}

void CameraFollow::_TouchMove() {
  const Input& in = In();
  if (in.touchCount() == 0 || !cameraRotation || !_camera) return;
  const Touch& t0 = in.GetTouch(0);
  if (t0.fingerId != 0) return;
  SceneObject& pivot = *cameraRotation;
  // The pan follows the middle of the two fingers, anchored when the second
  // lands: fingers spreading about their middle zoom without moving the view.
  if (in.touchCount() != 2) {
    _panAnchored = false;
    return;
  }
  const Vec2 middle = (t0.position + in.GetTouch(1).position) * 0.5f;
  if (!_panAnchored) {
    _panAnchored = true;
    _firstPos = PivotOffset(pivot);
    _firstTouch = middle;
  }
  if (t0.phase != TouchPhase::Moved || in.IsPointerOverUi()) return;
  const Vec2 delta = middle - _firstTouch;
  const Transform& cam = _camera->transform();
  const Vec3 goal = _firstPos - cam.up() * (delta.y * FixedDt() * 3.f) - cam.right() * (delta.x * FixedDt() * 3.f);
  PanTo(pivot, Mathf::SmoothDamp(PivotOffset(pivot), goal, cv, FixedDt() * moveSpeed, Dt()));
  PanNotifier.Raise();
}

// The pan goes as far as the cube stays in view, and no farther.
void CameraFollow::PanTo(SceneObject& pivot, Vec3 offset) {
  constexpr float kMargin = 0.08f;
  const Vec3 from = PivotOffset(pivot);
  SetPivotOffset(pivot, offset);
  if (CubeInView(kMargin)) return;
  SetPivotOffset(pivot, from);
  if (!CubeInView(kMargin)) return;  // already outside: leave the gesture be
  float lo = 0, hi = 1;
  for (int i = 0; i < 8; ++i) {
    const float mid = (lo + hi) * 0.5f;
    SetPivotOffset(pivot, from + (offset - from) * mid);
    (CubeInView(kMargin) ? lo : hi) = mid;
  }
  SetPivotOffset(pivot, from + (offset - from) * lo);
  cv = Vec3::Zero();
}

void CameraFollow::Reset() {
  if (cameraRotation) {
    SetPivotOffset(*cameraRotation, Vec3::Zero());
    cameraRotation->transform().SetEulerAngles({0.f, 180.f, 0.f});
  }
  _ResetFollowPosition();
  if (LevelManager::Instance && LevelManager::Instance->data) targetView = LevelManager::Instance->data;
  if (_camera && cameraRotation)
    _LookAt(_camera->transform(), cameraRotation->transform().position() - _camera->transform().position());
}

void CameraFollow::_LookAt(Transform& trans, Vec3 newDirection) {
  if (newDirection.SqrMagnitude() < 1e-12f) return;
  trans.LookAt(trans.position() + newDirection, Vec3::Up());
}

void CameraFollow::Shark() {
  SharkNotifier.Raise();
  StartCoroutine(_DoShark(1.f));
}

Sequence CameraFollow::_DoShark(float time) {
  while (time > 0) {
    time -= Dt();
    if (CameraController::Instance) CameraController::Instance->ColorDrift(false);
    co_await NextFrame{};
  }
  if (CameraController::Instance) CameraController::Instance->ColorDrift(true);
  AfterSharkNotifier.Raise();
}

}  // namespace voxelle
