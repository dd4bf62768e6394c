#include "game/hints/LevelGuides.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "game/catalogue/LevelManager.h"
#include "game/hints/GuideMotion.h"
#include "game/hints/Guides.h"
#include "game/core/GameKey.h"
#include "game/level/EndPoint.h"
#include "game/level/ITrigger.h"
#include "game/level/LevelInfo.h"
#include "game/player/PlayerControl.h"

namespace voxelle {

Guideline::OffWhen LevelGuides::ModeOf(const std::string& name) {
  if (name == "swipe") return Guideline::OffWhen::Swipe;
  if (name == "rotate") return Guideline::OffWhen::Rotate;
  if (name == "pan") return Guideline::OffWhen::Pan;
  if (name == "pinch") return Guideline::OffWhen::Pinch;
  if (name == "switch") return Guideline::OffWhen::Trigger;
  // Pointers that go with the next roll: the exit to aim for, the water to keep out of.
  if (name == "goal" || name == "water") return Guideline::OffWhen::Swipe;
  return Guideline::OffWhen::None;
}

// Prefixed: the bare names would share their keys with options ("swipe").
std::string LevelGuides::EventName(const std::string& name) { return "guide." + name; }

void LevelGuides::Start() {
  LevelManager::AfterGeneratedLevel += Notifier::Handler::Bind(this, &LevelGuides::_OnLevelBuilt);
  _subscribed = true;
}

void LevelGuides::OnDestroy() {
  if (_subscribed) LevelManager::AfterGeneratedLevel -= Notifier::Handler::Bind(this, &LevelGuides::_OnLevelBuilt);
}

void LevelGuides::_OnLevelBuilt() {
  SceneObject* level = LevelManager::Instance ? LevelManager::Instance->data : nullptr;
  if (level == nullptr) return;
  const auto* info = level->GetComponent<LevelInfo>();
  Show(*level, info ? info->guides : std::vector<std::string>{});
}

void LevelGuides::Show(SceneObject& level, const std::vector<std::string>& names) {
  _level = &level;
  _names = names;
  _current.clear();
  // The overlays hang in the in-game interface, which may not have woken yet.
  Guides* guides = Guides::instance ? Guides::instance : CurrentScene().FindObjectOfType<Guides>(true);
  if (guides == nullptr) return;
  guides->DeleteEvent();  // a guide of the level before
  for (const std::string& name : names) {
    const Guideline::OffWhen mode = ModeOf(name);
    if (mode == Guideline::OffWhen::None) {
      Log::Warning("[LevelGuides] Unknown guide " + name);
      continue;
    }
    const std::string event = EventName(name);
    if (Guides::IsComplete(event)) continue;
    guides->CallEvent(event);
    SceneObject* overlay = guides->uiEventCurrent.get();
    if (overlay == nullptr) continue;
    ITrigger* watched = mode == Guideline::OffWhen::Trigger ? level.GetComponentInChildren<ITrigger>(true) : nullptr;
    SceneObject* target = watched ? &watched->gameObject() : PlayerControl::Instance ? &PlayerControl::Instance->gameObject() : nullptr;
    if (name == "goal")
      if (auto* exit = level.GetComponentInChildren<EndPoint>(true)) target = &exit->gameObject();
    if (name == "water")
      for (const auto& child : level.children())
        if (child->CompareTag(GameKey::WATER_TAG)) {
          target = child.get();
          break;
        }
    for (GuideMotion* m : overlay->GetComponentsInChildren<GuideMotion>(true))
      if (m->followTarget) m->follow = target;
    if (auto* guide = overlay->GetComponent<Guideline>()) {
      guide->Mode = mode;
      guide->trigger = watched;
      guide->AccomplishedNotifier += Notifier::Handler::Bind(this, &LevelGuides::_OnAccomplished);
      _current = event;
    }
    return;  // one at a time
  }
}

void LevelGuides::_OnAccomplished() {
  if (_current.empty()) return;
  Guides::MarkComplete(_current);
  _current.clear();
  // The next guide waits for this one to be gone (its fade and its wait).
  float gone = 4.5f;
  if (auto* guides = CurrentScene().FindObjectOfType<Guides>(true); guides && guides->uiEventCurrent)
    if (auto* g = guides->uiEventCurrent->GetComponent<Guideline>()) gone = g->fadeDuration * 3.f;
  StartCoroutine(_ShowNextLater(gone));
}

Sequence LevelGuides::_ShowNextLater(float seconds) {
  co_await WaitSeconds{seconds};
  SceneObject* level = LevelManager::Instance ? LevelManager::Instance->data : nullptr;
  if (_level && level == _level.get()) Show(*level, _names);
}

}  // namespace voxelle
