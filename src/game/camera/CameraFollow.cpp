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
  if (PlayerControl::Instance == nullptr || PlayerControl::Instance->IsEndTurn()) TouchZoom();
  _TouchMove();
}

void CameraFollow::_ResetFOV() {
  if (!_camera) return;
  _camera->fieldOfView = Mathf::SmoothDamp(_camera->fieldOfView, fieldOfView, _cv, Dt() * zoomSpeed, Dt());
}

void CameraFollow::_ResetFollowPosition() {
  if (targetFollow) transform().SetPosition(targetFollow->transform().position());
}

void CameraFollow::TouchRotation() {
  if (!CameraRotation::isRotation || !cameraRotation) return;
  SceneObject& pivot = *cameraRotation;
  SetPivotOffset(pivot, Mathf::SmoothDamp(PivotOffset(pivot), Vec3::Zero(), cv, Dt() * comebackSpeed, Dt()));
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
  _camera->fieldOfView += (previousDistance - currentDistance) * perspectiveZoomSpeed * Dt();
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
  if (t0.phase == TouchPhase::Began && !in.IsPointerOverUi()) {
    _firstPos = PivotOffset(pivot);
    _firstTouch = t0.position;
  }
  if (in.touchCount() != 2 || t0.phase != TouchPhase::Moved || in.IsPointerOverUi()) return;
  const Vec2 delta = t0.position - _firstTouch;
  const Transform& cam = _camera->transform();
  const Vec3 goal = _firstPos - cam.up() * (delta.y * FixedDt() * 3.f) - cam.right() * (delta.x * FixedDt() * 3.f);
  SetPivotOffset(pivot, Mathf::SmoothDamp(PivotOffset(pivot), goal, cv, FixedDt() * moveSpeed, Dt()));
  PanNotifier.Raise();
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
