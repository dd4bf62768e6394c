#include "game/hints/LevelGuides.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/widgets/IconFactory.h"
#include "game/core/GameKey.h"
#include "game/data/LevelManager.h"
#include "game/level/ITrigger.h"
#include "game/level/LevelInfo.h"

namespace voxelle {

namespace {
std::shared_ptr<Texture2D> Picture(Guideline::OffWhen mode) {
  switch (mode) {
    case Guideline::OffWhen::Swipe: return IconFactory::Arrow(64, IconFactory::Direction::Down);  // drawn upside down: points up the screen
    case Guideline::OffWhen::Rotate: return IconFactory::Arrow(64, IconFactory::Direction::Right);
    case Guideline::OffWhen::Pan: return IconFactory::Arrow(64, IconFactory::Direction::Left);
    case Guideline::OffWhen::Pinch: return IconFactory::Circle(64);
    case Guideline::OffWhen::Trigger: return IconFactory::Arrow(64, IconFactory::Direction::Down);
    case Guideline::OffWhen::None: break;
  }
  return nullptr;
}

SceneObject* FindTagged(SceneObject& o, std::string_view tag) {
  if (o.CompareTag(tag)) return &o;
  for (const auto& c : o.children())
    if (SceneObject* f = FindTagged(*c, tag)) return f;
  return nullptr;
}
}  // namespace

Guideline::OffWhen LevelGuides::ModeOf(const std::string& name) {
  if (name == "swipe") return Guideline::OffWhen::Swipe;
  if (name == "rotate") return Guideline::OffWhen::Rotate;
  if (name == "pan") return Guideline::OffWhen::Pan;
  if (name == "pinch") return Guideline::OffWhen::Pinch;
  if (name == "switch") return Guideline::OffWhen::Trigger;
  return Guideline::OffWhen::None;
}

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
  if (auto* info = level->GetComponent<LevelInfo>()) Place(*level, info->guides);
}

void LevelGuides::Place(SceneObject& level, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const Guideline::OffWhen mode = ModeOf(name);
    if (mode == Guideline::OffWhen::None) {
      Log::Warning("[LevelGuides] Unknown guide " + name);
      continue;
    }
    ITrigger* watched = mode == Guideline::OffWhen::Trigger ? level.GetComponentInChildren<ITrigger>(true) : nullptr;
    SceneObject* mark = watched ? &watched->gameObject() : FindTagged(level, GameKey::POINT_PLAYER_TAG);
    SceneObject* g = CurrentScene().CreateObject("Guide " + name, &level);
    const Vec3 at = mark ? mark->transform().position() : level.transform().position();
    // Leaning back toward the camera, which looks down from the start's side.
    g->transform().SetPositionAndRotation(at + Vec3{0, height, 0}, Quat::Euler(40, 0, 0));
    auto* sprite = g->AddComponent<SpriteRenderer>();
    sprite->sprite = Picture(mode);
    sprite->size = {0.8f, 0.8f};
    sprite->castShadows = false;
    sprite->sortingOrder = 10;
    auto* guide = g->AddComponent<Guideline>();
    guide->Mode = mode;
    guide->trigger = watched;
  }
}

}  // namespace voxelle
