#include "game/devtools/E2eTrace.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/RectTransform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraRotation.h"
#include "game/core/GameManager.h"
#include "game/save/DataManager.h"
#include "game/worldmap/LevelButton.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/player/RollDirections.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {

const char* StateName(GameState s) {
  switch (s) {
    case GameState::Playing: return "Playing";
    case GameState::Win: return "Win";
    case GameState::Lose: return "Lose";
    default: return "None";
  }
}

// Names with no spaces, so the line splits on spaces.
std::string Token(std::string s) {
  std::replace(s.begin(), s.end(), ' ', '_');
  std::replace(s.begin(), s.end(), ';', '_');
  return s.empty() ? "-" : s;
}

// The object's path below its canvas's root, e.g. "WinTable/Card/NextLevel".
std::string PathOf(const SceneObject& o) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* p = &o; p != nullptr; p = p->parent()) chain.push_back(p);
  std::string path;
  // The outermost object is the canvas root itself; it names nothing useful.
  for (std::size_t i = chain.size() - 1; i-- > 0;) {
    if (!path.empty()) path += '/';
    path += Token(chain[i]->name());
  }
  return path.empty() ? Token(o.name()) : path;
}

}  // namespace

E2eTrace::E2eTrace(Runtime& runtime, ToWindow toWindow, std::FILE* out)
    : runtime_(runtime), toWindow_(std::move(toWindow)), out_(out) {}

std::string E2eTrace::Point(Vec2 screen) const {
  const Vec2 w = toWindow_ ? toWindow_(screen) : screen;
  return std::to_string(int(std::lround(w.x))) + "," + std::to_string(int(std::lround(w.y)));
}

bool E2eTrace::HeldStill(const std::string& key, const std::string& where) {
  Still& s = still_[key];
  if (s.where == where) {
    s.frames += 1;
  } else {
    s.where = where;
    s.frames = 0;
  }
  return s.frames >= kStillFrames;
}

bool E2eTrace::PlayerReady() const {
  const PlayerControl* control = PlayerControl::Instance;
  const UIManager* ui = UIManager::instance;
  return GameManager::gameState == GameState::Playing && control != nullptr && !PlayerState::isLockController &&
         !control->IsFalling() && control->angle() == 0.f &&
         runtime_.input().touchCount() == 0 && !CameraRotation::isRotation && (ui == nullptr || !ui->fading());
}

// The controls of one kind a tap at their centre would reach, held still,
// as "path@x,y,WxH" (and whatever `state` adds), separated by ';'.
template <class Control, class State>
std::string E2eTrace::Controls(const std::string& kind, State state) {
  const EventSystem* events = EventSystem::current();
  std::string list;
  std::set<std::string> seen;
  for (Control* b : runtime_.scene().FindObjectsOfType<Control>()) {
    if (!b->IsInteractable()) continue;
    const RectGeometry g = RectTransform::Resolve(b->gameObject());
    if (!g.valid()) continue;
    const auto corners = g.ScreenCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    const Vec2 centre = (lo + hi) * 0.5f;
    // Only what a click at its centre would reach: not hidden under a panel.
    if (events != nullptr && EventSystem::ControlOf(events->RaycastTopmost(centre)) != b) continue;
    const Vec2 a = toWindow_ ? toWindow_(lo) : lo, z = toWindow_ ? toWindow_(hi) : hi;
    const int w = int(std::lround(std::fabs(z.x - a.x))), h = int(std::lround(std::fabs(z.y - a.y)));
    const std::string path = PathOf(b->gameObject());
    const std::string where = Point(centre) + "," + std::to_string(w) + "x" + std::to_string(h);
    seen.insert(kind + " " + path);
    if (!HeldStill(kind + " " + path, where)) continue;
    if (!list.empty()) list += ';';
    list += path + "@" + where + state(*b);
  }
  for (auto it = still_.begin(); it != still_.end();) {
    if (it->first.rfind(kind + " ", 0) == 0 && !seen.count(it->first)) it = still_.erase(it);
    else ++it;
  }
  return list.empty() ? "-" : list;
}

std::string E2eTrace::Buttons() {
  return Controls<Button>("button", [](const Button&) { return std::string(); });
}

std::string E2eTrace::Toggles() {
  return Controls<Toggle>("toggle", [](const Toggle& t) { return std::string(t.isOn() ? ",on" : ",off"); });
}

std::string E2eTrace::LevelButtons() {
  std::string list;
  std::set<std::string> seen;
  const Camera* camera = Camera::main();
  const Screen& screen = runtime_.screen();
  if (camera != nullptr) {
    for (LevelButton* b : runtime_.scene().FindObjectsOfType<LevelButton>()) {
      if (!b->isUnlocked()) continue;
      const Vec3 s = camera->WorldToScreenPoint(b->transform().position());
      if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(screen.width) || s.y >= float(screen.height)) continue;
      // Only a button a tap there would reach: the ray from that point meets it first.
      RayHit hit;
      if (!runtime_.physics().Raycast(camera->ScreenPointToRay({s.x, s.y, 0}), hit) || !hit.collider ||
          hit.collider->gameObject().GetComponent<LevelButton>() != b)
        continue;
      const std::string name = Token(b->worldName + "." + b->levelName);
      const std::string where = Point({s.x, s.y});
      seen.insert("level " + name);
      if (!HeldStill("level " + name, where)) continue;
      if (!list.empty()) list += ';';
      list += name + "@" + where;
    }
  }
  for (auto it = still_.begin(); it != still_.end();) {
    if (it->first.rfind("level ", 0) == 0 && !seen.count(it->first)) it = still_.erase(it);
    else ++it;
  }
  return list.empty() ? "-" : list;
}

std::string E2eTrace::Describe() {
  const GameState state = GameManager::gameState;
  std::string line = std::string("state=") + StateName(state);

  std::string level = "-";
  if (state != GameState::None && DataManager::instance != nullptr)
    if (auto playing = DataManager::instance->GetLevelPlaying()) level = Token(playing->DisplayName());
  line += " level=" + level;

  int steps = 0;
  if (auto* counter = runtime_.scene().FindObjectOfType<CountStep>(true)) steps = counter->countStep;
  line += " steps=" + std::to_string(steps);

  std::string player;
  const Camera* camera = Camera::main();
  const PlayerControl* control = PlayerControl::Instance;
  Vec3 at;
  if (state == GameState::Playing && camera != nullptr && control != nullptr) {
    at = control->transform().position();
    const Vec3 s = camera->WorldToScreenPoint(at);
    player = Point({s.x, s.y});
  }
  const bool still = !player.empty() && HeldStill("player", player);
  const bool ready = still && PlayerReady();
  line += std::string(" ready=") + (ready ? "1" : "0");

  // The window's size in points: the screen's bottom-right corner seen from the top-left.
  const Screen& screen = runtime_.screen();
  const Vec2 size = toWindow_ ? toWindow_({float(screen.width), 0.f}) : Vec2{float(screen.width), float(screen.height)};
  line += " window=" + std::to_string(int(std::lround(size.x))) + "x" + std::to_string(int(std::lround(size.y)));

  // What each interface shows: the active top-level parts of every outermost canvas.
  std::string panels;
  for (const Canvas* canvas : runtime_.scene().FindObjectsOfType<Canvas>()) {
    const SceneObject& root = canvas->gameObject();
    if (root.parent() != nullptr && Canvas::RootOf(*root.parent()) != nullptr) continue;
    for (const auto& child : root.children()) {
      if (!child->activeInHierarchy()) continue;
      if (!panels.empty()) panels += ',';
      panels += Token(child->name());
    }
  }
  line += " panels=" + (panels.empty() ? std::string("-") : panels);
  // The zoom: the in-game camera's field of view, in degrees.
  if (const CameraFollow* follow = CameraFollow::Instance) {
    char fov[16];
    std::snprintf(fov, sizeof fov, "%.1f", double(follow->fieldOfView));
    line += std::string(" fov=") + fov;
  }

  if (!player.empty()) {
    line += " player=" + player;
    if (ready) {
      // A drag of one and a half times the roll's full length: past 30 degrees for any swipe setting.
      const float length = std::max(control->limitDrag, 40.f) * 1.5f;
      const Vec3 s = camera->WorldToScreenPoint(at);
      for (char c : RollDirections::kLetters) {
        const Vec2 d = RollDirections::OnScreen(*camera, at, c);
        line += std::string(" ") + c + "=" + Point(Vec2{s.x, s.y} + d * length);
      }
    }
  }
  // Effects a button may have off the buttons' list: the purse shown, the shop's selection.
  if (const UIManager* ui = UIManager::instance) line += " coins=" + std::to_string(ui->shownCoin);
  if (const auto* shop = runtime_.scene().FindObjectOfType<ScrollRectSnap_CS>(); shop && shop->nameCharacter)
    line += " shop=" + Token(shop->nameCharacter->text);
  line += " buttons=" + Buttons();
  line += " toggles=" + Toggles();
  line += " levels=" + LevelButtons();
  return line;
}

void E2eTrace::AfterFrame() {
  std::string line = Describe();
  if (line == last_) return;
  last_ = line;
  std::fprintf(out_, "e2e frame=%lld %s\n", runtime_.time().frameCount, line.c_str());
  std::fflush(out_);
}

}  // namespace voxelle
