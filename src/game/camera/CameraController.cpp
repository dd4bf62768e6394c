/*
 * Moves and zooms the main camera in answer to the game's events. Handlers for turns, replays and
 * the CameraFollow's notifiers mostly just set canFollow and _isFocusOnLevel; Update reads these
 * each frame and eases the position or the field of view one step. The position is written to this
 * object's transform, while the eased field of view goes to CameraFollow. A lock, stored in the
 * preferences, stops these movements, but the glitch effects still play. Start connects the events
 * and OnDestroy must disconnect them.
 */
#include "game/camera/CameraController.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"

namespace voxelle {

CameraController* CameraController::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { CameraController::Instance = nullptr; }};

float Dt() { return Runtime::Current().time().deltaTime; }
float RandomIn(float lo, float hi) { return Runtime::Current().random().Range(lo, hi); }

// The effect's four setters, each writing one strength of the main camera's glitch.
void SetVerticalJump(float v) {
  if (auto* g = GlitchEffect::instance()) g->SetVerticalJump(v);
}
void SetHorizontalShake(float v) {
  if (auto* g = GlitchEffect::instance()) g->SetHorizontalShake(v);
}
void SetColorDrift(float v) {
  if (auto* g = GlitchEffect::instance()) g->SetColorDrift(v);
}
void SetScanLineJitter(float v) {
  if (auto* g = GlitchEffect::instance()) g->SetScanLineJitter(v);
}
void EnableGlitch(bool on) {
  if (auto* g = GlitchEffect::instance()) g->enabled = on;
}
}  // namespace

using Flow = GameManager::EventDelegate::Handler;
using Turn = PlayerControl::TurnPlayer::Handler;

void CameraController::Awake() { Instance = this; }

void CameraController::Start() {
  _RegisterEvent();
  _LoadToggleSetting();
}

void CameraController::OnDestroy() {
  _UnregisterEvent();
  if (Instance == this) Instance = nullptr;
}

void CameraController::_RegisterEvent() {
  // The flag keeps each handler attached once. CameraFollow::Instance has to be set before this
  // runs: without it its three notifiers stay unconnected, and the flag turns a second call away.
  if (_registered) return;
  _registered = true;
  GameManager::startGameDelegate += Flow::Bind(this, &CameraController::_OnStart);
  GameManager::rePlayGameDelegate += Flow::Bind(this, &CameraController::_OnReplay);
  GameManager::saveMeGameDelegate += Flow::Bind(this, &CameraController::_OnSaveMe);
  if (CameraFollow* f = CameraFollow::Instance) {
    f->SharkNotifier += Delegate<>::Bind(this, &CameraController::_OnShark);
    f->AfterSharkNotifier += Delegate<>::Bind(this, &CameraController::_OnAfterShark);
  }
  PlayerControl::turnBegin += Turn::Bind(this, &CameraController::_OnTurnBegin);
  PlayerControl::turnEnd += Turn::Bind(this, &CameraController::_OnTurnEnd);
  if (CameraFollow* f = CameraFollow::Instance) f->HasNewLevelFOVNotifier += Delegate<>::Bind(this, &CameraController::_CacheFOV);
}

// The flow and turn events are static and outlive this scene.
void CameraController::_UnregisterEvent() {
  if (!_registered) return;
  _registered = false;
  GameManager::startGameDelegate -= Flow::Bind(this, &CameraController::_OnStart);
  GameManager::rePlayGameDelegate -= Flow::Bind(this, &CameraController::_OnReplay);
  GameManager::saveMeGameDelegate -= Flow::Bind(this, &CameraController::_OnSaveMe);
  PlayerControl::turnBegin -= Turn::Bind(this, &CameraController::_OnTurnBegin);
  PlayerControl::turnEnd -= Turn::Bind(this, &CameraController::_OnTurnEnd);
  // The follow is looked up again, as it may already be gone when the scene is torn down.
  if (CameraFollow* f = CameraFollow::Instance) {
    f->SharkNotifier -= Delegate<>::Bind(this, &CameraController::_OnShark);
    f->AfterSharkNotifier -= Delegate<>::Bind(this, &CameraController::_OnAfterShark);
    f->HasNewLevelFOVNotifier -= Delegate<>::Bind(this, &CameraController::_CacheFOV);
  }
}

void CameraController::Update() {
  // The turn handlers go on setting their flags while the camera is locked, so unlocking resumes
  // from the latest state.
  if (_isLockedCamera) return;
  // A rotation frames the whole level; the follow waits for the next turn.
  if (CameraRotation::isRotation) return;
  // The follow waits until the cube has finished its turn; without a player control it does not
  // wait.
  if (canFollow && target && (PlayerControl::Instance == nullptr || PlayerControl::Instance->IsEndTurn())) {
    FollowTarget(target->transform().position(), 1.f);
    ZoomOnPlayer();
  }
  // No handler leaves canFollow and _isFocusOnLevel both set. The two zooms share the velocity cv,
  // so they should not run in the same frame.
  if (_isFocusOnLevel) ZoomOutLevel();
}

void CameraController::FollowTarget(Vec3 _target, float acceleratedFactor) {
  // Two or more fingers on the screen suspend the follow.
  if (Runtime::Current().input().touchCount() >= 2) return;
  CameraFollow* f = CameraFollow::Instance;
  if (f == nullptr || !f->targetView) return;
  // The level's middle as the camera frames it, not its root, which sits at a corner.
  const Vec3 goal = (_target + f->levelView()) * 0.5f;
  // The smoothing time is a number of frames, not of seconds: a speed of 20 with a factor of 10
  // smooths over the time of 2 frames. A larger factor therefore arrives sooner.
  const float smoothTime = Dt() * (speed / acceleratedFactor);
  transform().SetPosition(Mathf::SmoothDamp(transform().position(), goal, velocity, smoothTime, Dt()));
}

void CameraController::ZoomOnPlayer() { ZoomBy(_FOCUS_PLAYER_FOV, _FOCUS_PLAYER_ZOOM_SPEED, 0.f); }

void CameraController::ZoomOutLevel() {
  ZoomBy(_cachedFOV, _FOCUS_LEVEL_ZOOM_SPEED, _cachedFOV * _ON_RESET_FOV_MARGIN_FACTOR);
}

// `minFov` is a margin added before smoothing; re-added every frame it
// balances the smoothing 4.5 margins above `fov`.
void CameraController::ZoomBy(float fov, float zoomSpeed, float minFov) {
  CameraFollow* f = CameraFollow::Instance;
  if (f == nullptr) return;
  // The result goes to the follow's own field of view, and cv carries the speed of change from one
  // frame to the next.
  f->fieldOfView = Mathf::SmoothDamp(f->fieldOfView + minFov, fov, cv, Dt() * zoomSpeed, Dt());
}

// Drops any follow or zoom under way and returns to the level's framing. Both the camera and the
// follow get the cached field of view, as each holds its own value; writing just one would leave
// them apart.
void CameraController::_Reset() {
  if (_isLockedCamera) return;
  canFollow = false;
  _isFocusOnLevel = false;
  transform().SetPosition(CameraFollow::Instance ? CameraFollow::Instance->levelView() : Vec3::Zero());
  if (Camera* cam = Camera::main()) cam->fieldOfView = _cachedFOV;
  if (CameraFollow::Instance) CameraFollow::Instance->fieldOfView = _cachedFOV;
}

// Runs when the follow reports a new level's field of view. _Reset, ResetFOV, ZoomOutLevel and
// _OnShark all work from this value.
void CameraController::_CacheFOV() {
  if (CameraFollow::Instance) _cachedFOV = CameraFollow::Instance->fieldOfView;
}

void CameraController::ResetFOV() {
  if (CameraFollow::Instance) CameraFollow::Instance->fieldOfView = _cachedFOV;
}

void CameraController::ToggleEye() {
  _isLockedCamera = !_isLockedCamera;
  _SetCameraUI(_isLockedCamera);
  if (!ToggleCameraNotifier.Empty()) ToggleCameraNotifier.Raise();
}

void CameraController::_LoadToggleSetting() {
  const Prefs& prefs = Runtime::Current().prefs();
  // With no stored key the camera starts locked. _SetCameraUI then writes the state back, so a
  // first run stores 1; a stored 0 leaves the camera free.
  _isLockedCamera = !prefs.HasKey(kLockKey) || prefs.GetInt(kLockKey) == 1;
  _SetCameraUI(_isLockedCamera);
}

void CameraController::_SetCameraUI(bool isLocked) {
  // Saved before the button is looked at, so the choice is kept even in a scene without one.
  Runtime::Current().prefs().SetInt(kLockKey, isLocked ? 1 : 0);
  if (!EyeButton) return;
  if (auto* image = dynamic_cast<UiImage*>(EyeButton->targetGraphic.get()))
    image->sprite = isLocked ? DeactiveCameraButton : ActiveCameraButton;
}

// Turning off zeroes this strength first, so it does not return when another effect enables the
// glitch again, and then switches the whole effect off. Otherwise an intensity of -0.5 or lower
// changes nothing, while 0 still enables the effect.
void CameraController::_ApplyEffect(SendFloat function, float intense, bool disableNow) {
  if (disableNow) {
    function(0.f);
    EnableGlitch(false);
  } else if (intense > -0.5f) {
    EnableGlitch(true);
    function(intense);
  }
}

void CameraController::VerticalJump(float intense, bool disableNow) { _ApplyEffect(&SetVerticalJump, intense, disableNow); }
void CameraController::HorizontalShake(float intense, bool disableNow) {
  _ApplyEffect(&SetHorizontalShake, intense, disableNow);
}
void CameraController::ColorDrift(bool disableNow) {
  // The number is drawn even when disableNow is true, so every call moves the game's random
  // sequence on.
  _ApplyEffect(&SetColorDrift, RandomIn(_COLORDRIFT_MIN, _COLORDRIFT_MAX), disableNow);
}
void CameraController::ScanLineJitter(bool disableNow) {
  _ApplyEffect(&SetScanLineJitter, RandomIn(_SCANLINEJITTER_MIN, _SCANLINEJITTER_MAX), disableNow);
}

// Holds the vertical jump for `duration` seconds of frame time, about 60 frames for 1 second at 60
// frames a second, then switches it off. A duration of zero or less ends it without waiting a
// frame.
Sequence CameraController::_ReplayEffect(float intense, float duration) {
  VerticalJump(intense, false);
  while (duration > 0) {
    duration -= Dt();
    co_await NextFrame{};
  }
  VerticalJump(0.f, true);
}

void CameraController::_OnReplay(const std::vector<std::string>&) {
  _Reset();
  StartCoroutine(_ReplayEffect(1.f, 1.f));
}

// A quarter of the replay's strength, and no _Reset: the camera stays where it is.
void CameraController::_OnSaveMe(const std::vector<std::string>&) { StartCoroutine(_ReplayEffect(0.25f, 1.f)); }

void CameraController::_OnShark() {
  if (_isLockedCamera) return;
  _isFocusOnLevel = true;
  canFollow = false;
  // Sets the camera's own field of view at once; from the next Update on, ZoomOutLevel eases the
  // follow's value towards the cached one.
  if (Camera* cam = Camera::main()) cam->fieldOfView = _ON_RESET_FOV_FACTOR * _cachedFOV;
}

void CameraController::_OnAfterShark() {
  if (_isLockedCamera || CameraFollow::Instance == nullptr || !CameraFollow::Instance->targetView) return;
  // A single step with a tenth of the usual smoothing time, towards the point halfway between the
  // level's root and its view point.
  FollowTarget(CameraFollow::Instance->targetView->transform().position(), 10.f);
}

void CameraController::_OnTurnBegin(RayHit) {
  canFollow = false;
  _isFocusOnLevel = false;
}

void CameraController::_OnTurnEnd(RayHit) {
  // Allows the follow again, which Update then carries out until the next turn begins, a replay
  // resets it or _OnShark takes over.
  canFollow = true;
  _isFocusOnLevel = false;
}

}  // namespace voxelle
