#include "game/app/GameAssembly.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/view/Camera.h"
#include "game/app/PlatformInstall.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/core/GameManager.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/services/AdOverlayView.h"
#include "game/services/ServicePlatform.h"
#include "game/services/ServicesInstall.h"
#include "game/ui/UIManager.h"
#include "game/worldmap/WorldMapFlow.h"
#include "game/worldmap/WorldMapScene.h"

namespace voxelle {

bool GameAssembly::LoadWorlds(const std::optional<std::string>& levelFile, const std::filesystem::path& gameData,
                              std::vector<World>& worlds, std::string& error) {
  LevelLook look;
  if (!levelFile) {
    worlds = WorldCatalogue::Load(gameData / "worlds", look).worlds;
    return true;
  }
  auto level = LevelFile::Load(*levelFile, look);
  if (!level) {
    error = level.error;
    return false;
  }
  World w;
  w.name = "file";
  w.levels.push_back(level.level);
  worlds.push_back(std::move(w));
  return true;
}

GameAssembly::GameAssembly(Runtime& runtime, Platform platform, Options options)
    : platform_(platform) {
  const std::filesystem::path data = options.gameData.empty() ? WorldCatalogue::FindDataDir({}) : options.gameData;
  settings_ = options.settings ? *options.settings : ServiceSettings::Load(data / "settings.json");
  if (options.services) services_ = std::make_unique<ServicePlatform>(runtime, settings_);
  install_ = std::make_unique<PlatformInstall>(runtime, platform_, services_.get(), data);

  Scene& scene = runtime.scene();
  GameScene::Options gameOptions(std::move(options.worlds), options.packageMode, data);
  gameOptions.characters = std::move(options.characters);
  game = GameScene::Build(scene, std::move(gameOptions));
  if (services_) {
    ServicesInstall::Install(scene, settings_);
    if (platform_.adOverlay)
      AdOverlayView::Install(scene, {&services_->primary.overlay(), &services_->fallback.overlay()});
  }
  if (!options.interface) return;
  InterfaceScene::Options screens;
  screens.debugOverlays = options.debugOverlays;
  screens.feedbackEndpoint = settings_.feedbackEndpoint;
  screens.links = settings_;
  ui = InterfaceScene::Build(scene, screens);
  // The play screen of the main menu: the strip of level buttons.
  worldMap = scene.CreateObject("WorldMapFlow")->AddComponent<WorldMapFlow>();
  worldMap->gameCamera = Camera::main();  // before the map adds its own camera
  worldMap->map = WorldMapScene::Build(scene);
}

// The services send their last analytics through the web client, then the
// table of services is emptied; the web client itself is the caller's.
GameAssembly::~GameAssembly() {
  services_.reset();
  install_.reset();
}

bool GameAssembly::Enter(const LevelData& level, std::string* error) {
  if (LevelManager::Instance == nullptr || GameManager::Instance == nullptr) {
    if (error) *error = "the game has not started";
    return false;
  }
  // A first launch's own fade toward its level is under way by now: left
  // running, it would darken this level and enter it again at its midpoint.
  if (UIManager* screens = ui.ui) screens->DropQueuedChanges();
  LevelManager::Instance->nextLevel = level;
  GameManager::Instance->StartGame();
  // The screens a level start shows (without the fade the menu's Play button has):
  // a later launch opens on the menu, which must not stay over the level.
  if (UIManager* screens = ui.ui) {
    screens->ActiveMain(false);
    screens->SetUIInGame(true);
  }
  if (LevelManager::Instance->data == nullptr) {
    if (error) *error = "no level " + level.DisplayName();
    return false;
  }
  return true;
}

}  // namespace voxelle
