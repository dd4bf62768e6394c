#include "GameRig.h"

#include "engine/core/Runtime.h"
#include "engine/view/Camera.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/ui/InterfaceScene.h"
#include "game/worldmap/WorldMapFlow.h"
#include "game/services/AdOverlayView.h"
#include "game/services/ServicePlatform.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ServicesInstall.h"

namespace voxelle::bench {

GameRig::GameRig(Runtime& runtime, std::vector<World> worlds, Options options) : runtime_(runtime) {
  const auto settings = ServiceSettings::Load(DataDir() / "settings.json");
  services_ = std::make_unique<ServicePlatform>(runtime, settings);
  Scene& scene = runtime.scene();
  GameScene::Options o;
  o.worlds = std::move(worlds);
  o.gameData = DataDir();
  game = GameScene::Build(scene, std::move(o));
  ServicesInstall::Install(scene, settings);
  if (options.adOverlay) AdOverlayView::Install(scene, {&services_->primary.overlay(), &services_->fallback.overlay()});
  if (options.interface) {
    InterfaceScene::Build(scene);
    auto* flow = scene.CreateObject("WorldMapFlow")->AddComponent<WorldMapFlow>();
    flow->gameCamera = Camera::main();
    flow->map = WorldMapScene::Build(scene);
  }
}

// The services go before the runtime, as in the program.
GameRig::~GameRig() = default;

bool GameRig::Enter(const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos || LevelManager::Instance == nullptr || GameManager::Instance == nullptr) return false;
  LevelManager::Instance->nextLevel = LevelData(name.substr(0, dot), name.substr(dot + 1));
  GameManager::Instance->StartGame();
  return LevelManager::Instance->data != nullptr;
}

bool GameRig::ReadyForInput() const {
  const auto* control = game.player->GetComponent<PlayerControl>();
  return GameManager::gameState == GameState::Playing && !PlayerState::isLockController && !control->IsFalling() &&
         control->angle() == 0.f && runtime_.scene().sequences().ActiveCount() == 0;
}

}  // namespace voxelle::bench
