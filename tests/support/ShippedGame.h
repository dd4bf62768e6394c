#pragma once
// The game as the program assembles it, headless, on the worlds it ships
// with, keeping its save in `dir` (a later ShippedGame on the same folder is
// a later launch); without the outside services.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Runtime.h"
#include "game/app/GameAssembly.h"
#include "game/catalogue/LevelManager.h"
#include "game/devtools/Autoplay.h"
#include "game/shop/CharacterCatalogue.h"
#include "game/ui/UIManager.h"

namespace voxelle::testing {

struct ShippedGame {
  static RuntimeOptions Options(const std::filesystem::path& dir) {
    RuntimeOptions o;
    o.dataDir = dir;
    return o;
  }

  HeadlessApp app;
  std::unique_ptr<GameAssembly> assembly;

  explicit ShippedGame(const std::filesystem::path& dir) : app(Options(dir)) {
    GameAssembly::Options o;
    o.gameData = VOXELLE_GAME_DATA_DIR;
    // As the program does: the characters are read aside while the worlds are.
    o.characters = CharacterCatalogue::ReadAside(o.gameData);
    std::string error;
    GameAssembly::LoadWorlds(std::nullopt, o.gameData, o.worlds, error);
    o.services = false;
    assembly = std::make_unique<GameAssembly>(app.runtime(), Platform{}, std::move(o));
    app.Step();
  }
  ~ShippedGame() {
    assembly.reset();
    app.runtime().Shutdown();
  }

  GameScene& game() { return assembly->game; }
  InterfaceScene& ui() { return assembly->ui; }
  // Opens a level as its map button does.
  void Start(const std::string& world, const std::string& level, int frames = 90) {
    LevelManager::Instance->nextLevel = LevelData(world, level);
    ui().ui->StartGame();
    app.RunFrames(frames);
  }
  Autoplay::Outcome Play(const std::string& world, const std::string& moves) {
    return Autoplay(app, *game().camera, *game().player).Play(world, moves);
  }
  // True once the victory panel is up, within two seconds.
  bool WaitForWinPanel() {
    for (int frames = 0; frames < 120 && !ui().ui->winTable->activeInHierarchy(); ++frames) app.RunFrames(1);
    return ui().ui->winTable->activeInHierarchy();
  }
};

}  // namespace voxelle::testing
