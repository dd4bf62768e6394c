#include "game/scene/WorldMapFlow.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace voxelle {

void WorldMapFlow::Awake() {
  GameManager::startGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &WorldMapFlow::_OnStart);
}

void WorldMapFlow::OnDestroy() {
  GameManager::startGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &WorldMapFlow::_OnStart);
}

void WorldMapFlow::_OnStart(const std::vector<std::string>&) { Apply(false); }

void WorldMapFlow::Update() {
  const UIManager* ui = UIManager::instance;
  const bool menu = ui && ui->main && ui->main->activeInHierarchy() && GameManager::gameState == GameState::None;
  if (menu != shown_) Apply(menu);
}

void WorldMapFlow::Apply(bool show) {
  shown_ = show;
  map.Show(show, gameCamera);
}

}  // namespace voxelle
