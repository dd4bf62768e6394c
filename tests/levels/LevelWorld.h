#pragma once
// The real game scene around fixture level files: world "t" holds them in
// the order given, so the i-th file is level "t.i".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameAssembly.h"

namespace voxelle::testing {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(VOXELLE_TEST_DATA_DIR) / "levels" / name;
}

struct LevelWorld {
  static std::filesystem::path FreshDir() {
    static int n = 0;
    auto d = std::filesystem::temp_directory_path() /
             ("voxelle-levels-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(d);
    return d;
  }
  static RuntimeOptions Options(const std::filesystem::path& d) {
    RuntimeOptions o;
    o.dataDir = d;
    return o;
  }

  std::filesystem::path dir = FreshDir();
  LevelLook look;
  HeadlessApp app{Options(dir)};
  std::unique_ptr<GameAssembly> assembly;
  GameScene game;

  explicit LevelWorld(const std::vector<std::string>& files) {
    World w;
    w.name = "t";
    for (const auto& f : files) {
      auto level = LevelFile::Load(Fixture(f), look);
      if (!level) ADD_FAILURE() << level.error;
      w.levels.push_back(level.level);
    }
    // The game as the program assembles it, without the screens and outside services.
    GameAssembly::Options o;
    o.worlds.push_back(std::move(w));
    o.services = false;
    o.interface = false;
    assembly = std::make_unique<GameAssembly>(app.runtime(), Platform{}, std::move(o));
    game = assembly->game;
    app.Step();
  }
  ~LevelWorld() {
    assembly.reset();
    app.runtime().Shutdown();  // background work into the data folder ends with the scene
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void Start(int index) {
    LevelManager::Instance->nextLevel = LevelData("t", std::to_string(index));
    GameManager::Instance->StartGame();
    app.Step();
  }
  Autoplay::Outcome Play(const std::string& moves) {
    return Autoplay(app, *game.camera, *game.player).Play("t", moves);
  }
  template <typename T>
  std::vector<T*> All() {
    return app.scene().FindObjectsOfType<T>(true);
  }
  Vec3 Cube() const { return game.player->transform().position(); }
};

}  // namespace voxelle::testing
