#include "game/hints/NoticeHint.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweener.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraController.h"
#include "game/services/Analytic.h"

namespace voxelle {

namespace {
void ColorDrift(bool disableNow) {
  if (CameraController::Instance) CameraController::Instance->ColorDrift(disableNow);
}
}  // namespace

void NoticeHint::Awake() {
  _hint = GetComponent<UiImage>();
  _SetImage(false);
  // Listening from creation, not from the first tick: the in-game interface
  // first ticks after the start of the run's first level, whose event it
  // must not miss. The handlers look at the mode the scene set.
  GameManager::startGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &NoticeHint::_OnStartGame);
  GameManager::rePlayGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &NoticeHint::_OnReplay);
  _subscribed = true;
}

void NoticeHint::OnDestroy() {
  if (_subscribed) {
    GameManager::startGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &NoticeHint::_OnStartGame);
    GameManager::rePlayGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &NoticeHint::_OnReplay);
  }
  _ListenToCameraToggle(false);
  _StopBob();
}

void NoticeHint::_OnStartGame(const std::vector<std::string>&) {
  if (showMode != ShowMode::ShowOnce) return;
  const std::string level = Analytic::instance ? Analytic::instance->Level : std::string();
  Log::Info("[NoticeHint] Level:" + level);
  if (level != showOnceAtLevel) return;
  if (isWaitForCameraControl) _ListenToCameraToggle(true);
  _showNow = true;
}

void NoticeHint::_OnReplay(const std::vector<std::string>&) {
  if (showMode != ShowMode::ShowByReplay) return;
  const int losses = Analytic::instance ? Analytic::instance->Replays : 0;
  if (std::find(replayTimeToNotice.begin(), replayTimeToNotice.end(), losses) == replayTimeToNotice.end()) return;
  _showNow = GameRandom().Range(0, 2) == 1;
}

void NoticeHint::_ListenToCameraToggle(bool listen) {
  CameraController* camera = CameraController::Instance;
  if (camera == nullptr) return;
  const auto handler = Notifier::Handler::Bind(this, &NoticeHint::Hide);
  camera->ToggleCameraNotifier -= handler;  // never twice
  if (listen) camera->ToggleCameraNotifier += handler;
}

void NoticeHint::OnEnable() {
  if (_showNow) _ShowNotice();
}

void NoticeHint::OnDisable() {
  _showNow = false;
  _SetImage(false);
  // Its sequences stop with it; the bob must not outlive them.
  _StopBob();
}

bool NoticeHint::isShown() const { return _hint != nullptr && _hint->enabled(); }

void NoticeHint::_SetImage(bool shown) {
  if (_hint) _hint->SetEnabled(shown);
}

void NoticeHint::_StopBob() {
  if (!_bobbing) return;
  _bobbing = false;
  if (Tweener* t = Tweener::Find()) t->StopAllOf(gameObject());
  transform().SetLocalPosition(_restPosition);
}

void NoticeHint::_ShowNotice() { StartCoroutine(_Show()); }

void NoticeHint::Hide() { StartCoroutine(_Hide()); }

Sequence NoticeHint::_Show() {
  const float wait = showMode != ShowMode::ShowByReplay ? showOnceAfterDuration : GameRandom().Range(3.f, 10.f);
  co_await WaitSeconds{wait};
  _SetImage(true);
  if (!_bobbing) {
    _restPosition = transform().localPosition();
    _bobbing = true;
    Tweener::Current().MoveBy(gameObject(), {0, 0.05f, 0}, 0.5f, Ease::InOutQuad, LoopType::PingPong);
  }
  ColorDrift(false);
  co_await WaitSeconds{0.5f};
  ColorDrift(true);
  if (showMode == ShowMode::ShowByReplay) Hide();
}

Sequence NoticeHint::_Hide() {
  co_await WaitSeconds{showMode != ShowMode::ShowByReplay ? 0.5f : showDuration};
  ColorDrift(false);
  co_await WaitSeconds{0.5f};
  _SetImage(false);
  _showNow = false;
  if (Tweener* t = Tweener::Find()) t->StopAll();
  if (_bobbing) {
    _bobbing = false;
    transform().SetLocalPosition(_restPosition);
  }
  ColorDrift(true);
  if (isWaitForCameraControl) _ListenToCameraToggle(false);
}

}  // namespace voxelle
