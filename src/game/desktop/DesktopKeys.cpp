#include "game/desktop/DesktopKeys.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/view/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraRotation.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/player/RollDirections.h"
#include "game/services/SnapshotShare.h"
#include "game/shop/StoreSheet.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {

bool Shown(const SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }

Input& In() { return Runtime::Current().input(); }

}  // namespace

DesktopKeys::DesktopKeys() = default;
DesktopKeys::~DesktopKeys() = default;

Vec2 DesktopKeys::RollKeyDirection(Key key) {
  switch (key) {
    case Key::UpArrow:
    case Key::W: return {0, 1};
    case Key::DownArrow:
    case Key::S: return {0, -1};
    case Key::LeftArrow:
    case Key::A: return {-1, 0};
    case Key::RightArrow:
    case Key::D: return {1, 0};
    default: return {};
  }
}

void DesktopKeys::Start() { script_ = std::make_unique<ScriptedInput>(In()); }

void DesktopKeys::OnDestroy() { script_.reset(); }

bool DesktopKeys::CubeReady() const {
  const PlayerControl* control = PlayerControl::Instance;
  const UIManager* ui = UIManager::instance;
  return GameManager::gameState == GameState::Playing && control != nullptr && !PlayerState::isLockController &&
         !control->IsFalling() && control->angle() == 0.f && In().touchCount() == 0 &&
         !CameraRotation::isRotation && (ui == nullptr || !ui->fading());
}

bool DesktopKeys::FreePoint(Vec2& at) const {
  const Screen& screen = Runtime::Current().screen();
  std::vector<Vec2> candidates;
  const Camera* camera = Camera::main();
  if (camera != nullptr && PlayerControl::Instance != nullptr) {
    const Vec3 s = camera->WorldToScreenPoint(PlayerControl::Instance->transform().position());
    candidates.push_back({s.x, s.y});
  }
  candidates.push_back({float(screen.width) * 0.5f, float(screen.height) * 0.5f});
  const EventSystem* events = EventSystem::current();
  for (const Vec2& c : candidates) {
    if (c.x < 0 || c.y < 0 || c.x >= float(screen.width) || c.y >= float(screen.height)) continue;
    if (events != nullptr && events->RaycastTopmost(c) != nullptr) continue;
    at = c;
    return true;
  }
  return false;
}

void DesktopKeys::StartRoll(Vec2 screenDirection) {
  const Camera* camera = Camera::main();
  const PlayerControl* control = PlayerControl::Instance;
  Vec2 from;
  if (camera == nullptr || control == nullptr || !FreePoint(from)) return;
  const Vec3 at = control->transform().position();
  const char letter = RollDirections::Nearest(*camera, at, screenDirection);
  const Vec2 dir = RollDirections::OnScreen(*camera, at, letter);
  // Well past the full-roll length whatever the swipe setting, so the roll always completes.
  const float length = std::max(control->limitDrag, 40.f) * 1.5f;
  script_->Drag(from, from + dir * length, kDragFrames, false);
  gesture_ = Gesture::Roll;
  frames_ = 0;
}

void DesktopKeys::StartTurn(int direction) {
  Vec2 from;
  if (!FreePoint(from)) return;
  // The finger goes down first; the rotation starts on the frame it is down,
  // from where it is, before the cube can take it as a swipe.
  script_->Drag(from, from, 1, false);
  gesture_ = Gesture::Turn;
  turnStarted_ = false;
  turnFrom_ = from;
  turnDirection_ = direction;
  frames_ = 0;
}

void DesktopKeys::Follow() {
  frames_ += 1;
  if (gesture_ == Gesture::Roll) {
    if (!script_->done()) return;
    const PlayerControl* control = PlayerControl::Instance;
    const bool rolled = control == nullptr || control->IsEndTurn() || control->angle() >= 90.f;
    if (rolled || frames_ > kMaxHoldFrames || GameManager::gameState != GameState::Playing) {
      script_->Release();
      gesture_ = Gesture::None;
    }
    return;
  }
  if (gesture_ == Gesture::Turn) {
    if (!turnStarted_) {
      if (!In().pointerHeld()) {
        if (frames_ > 10) gesture_ = Gesture::None;  // the finger never came down
        return;
      }
      auto* rotation = gameObject().scene()->FindObjectOfType<CameraRotation>();
      if (rotation == nullptr) {
        script_->Release();
        gesture_ = Gesture::None;
        return;
      }
      rotation->StartRotation(nullptr);
      // A drag across `limitDrag` pixels is a quarter turn; leftward turns the level one way.
      const Vec2 to = turnFrom_ + Vec2{-float(turnDirection_) * rotation->limitDrag, 0.f};
      script_->Continue(to, kTurnFrames).Wait(kTurnSettleFrames).Release();
      turnStarted_ = true;
      return;
    }
    if (script_->done()) gesture_ = Gesture::None;
  }
}

DesktopKeys::Back DesktopKeys::GoBack() {
  UIManager* ui = UIManager::instance;
  if (ui == nullptr || ui->fading() || ui->pendingChanges() > 0) return Back::Nothing;
  for (StoreSheet* sheet : gameObject().scene()->FindObjectsOfType<StoreSheet>()) {
    if (Shown(sheet->sheet)) {
      sheet->Cancel();
      return Back::ClosedPanel;
    }
  }
  // The share panel over the level closes as its Close does; leaving
  // instead left it over the menu.
  if (auto* share = gameObject().scene()->FindObjectOfType<SnapshotShare>(); share && Shown(share->captureInGame)) {
    share->BackShareInGame();
    return Back::ClosedPanel;
  }
  if (Shown(ui->purchaseTable)) {
    ui->PurchaseBack();
    return Back::ClosedPanel;
  }
  if (Shown(ui->purchaseHintTable)) {
    ui->PurchaseHintBack();
    return Back::ClosedPanel;
  }
  if (Shown(ui->optionTable)) {
    ui->OptionBack();
    return Back::ClosedPanel;
  }
  if (Shown(ui->aboutTable)) {
    ui->BackAbout();
    return Back::ClosedPanel;
  }
  if (Shown(ui->shop)) {
    ui->ShopBack();
    return Back::ClosedPanel;
  }
  if (Shown(ui->gameOverTable) || Shown(ui->winTable)) {
    ui->Exit(true);
    return Back::LeftLevel;
  }
  if (Shown(ui->inGame) && GameManager::gameState == GameState::Playing) {
    ui->Exit(false);
    return Back::LeftLevel;
  }
  // Any other screen with a back button of its own (the level select, say): press it.
  if (GameManager::gameState == GameState::None && !Shown(ui->main)) {
    const EventSystem* events = EventSystem::current();
    for (Button* b : gameObject().scene()->FindObjectsOfType<Button>()) {
      if (b->gameObject().name() != "Back" || !b->IsInteractable()) continue;
      const RectGeometry g = RectTransform::Resolve(b->gameObject());
      if (!g.valid()) continue;
      const auto c = g.ScreenCorners();
      const Vec2 centre = (c[0] + c[2]) * 0.5f;
      if (events != nullptr && EventSystem::ControlOf(events->RaycastTopmost(centre)) != b) continue;
      b->onClick();
      return Back::ClosedPanel;
    }
  }
  return Back::Nothing;
}

void DesktopKeys::Update() {
  if (!script_) return;
  const Input& in = In();
  if (in.GetKeyDown(Key::Escape)) {
    const Back back = GoBack();
    Log::Debug(std::string("[DesktopKeys] Esc: ") +
               (back == Back::ClosedPanel ? "closed a panel" : back == Back::LeftLevel ? "left the level" : "nothing"));
  }
  for (Key k : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::W, Key::A, Key::S, Key::D})
    if (in.GetKeyDown(k) && pendingRolls_.size() < kMaxQueuedRolls) pendingRolls_.push_back(RollKeyDirection(k));
  if (in.GetKeyDown(Key::Q)) pendingTurn_ = 1;
  if (in.GetKeyDown(Key::E)) pendingTurn_ = -1;
  if (in.GetKeyDown(Key::C) && CameraFollow::Instance != nullptr) CameraFollow::Instance->Recentre();

  if (gesture_ != Gesture::None) {
    Follow();
    return;
  }
  // A pending press goes first; a held key keeps going once the cube is ready again.
  Vec2 roll = pendingRolls_.empty() ? Vec2{} : pendingRolls_.front();
  if (roll.x == 0 && roll.y == 0)
    for (Key k : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::W, Key::A, Key::S, Key::D})
      if (in.GetKey(k)) roll = RollKeyDirection(k);
  if (pendingTurn_ != 0 && CubeReady()) {
    StartTurn(pendingTurn_);
    pendingTurn_ = 0;
  } else if ((roll.x != 0 || roll.y != 0) && CubeReady()) {
    StartRoll(roll);
    if (!pendingRolls_.empty()) pendingRolls_.erase(pendingRolls_.begin());
  }
  // Presses made where nothing can happen (a menu, a panel) are not kept for later.
  if (GameManager::gameState != GameState::Playing) {
    pendingRolls_.clear();
    pendingTurn_ = 0;
  }
}

}  // namespace voxelle
