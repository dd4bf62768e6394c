// The game's interface drawn through SDL's offscreen driver on the real game
// scene: the in-game interface, the lose panel and the victory panel. The
// pictures are written (VOXELLE_UI_SHOT_DIR, or the temp folder) for a
// person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/share/PngEncoder.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelLook.h"
#include "game/app/GameScene.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/UIManager.h"
#include "support/TestGame.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {

fs::path ShotDir() {
  const char* dir = std::getenv("VOXELLE_UI_SHOT_DIR");
  return dir ? fs::path(dir) : fs::temp_directory_path();
}

struct Pixel {
  int r, g, b;
};

// x, y in pixels from the picture's top-left.
Pixel At(const Image& img, int x, int y) {
  const std::size_t i = (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 3;
  return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}

class InterfaceRender : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = fs::temp_directory_path() / ("voxelle-ui-render-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    WindowOptions o;
    o.size = {540, 960};
    o.hidden = true;
    o.fixedFrameTime = 1.f / 60.f;
    o.runtime = HeadlessApp::DefaultOptions();
    o.runtime.dataDir = dataDir;
    app = std::make_unique<WindowApp>(o);
    ASSERT_TRUE(app->ok()) << app->error();
    assembly = std::make_unique<GameAssembly>(app->runtime(), Platform{}, voxelle::testing::GameOptions(voxelle::testing::ShippedWorlds()));
    ui = assembly->ui;
    app->Step();  // a first launch enters the first level behind a fade
  }
  void TearDown() override {
    assembly.reset();
    app.reset();
    fs::remove_all(dataDir);
  }
  Image Shot(const std::string& name) {
    Image img = app->CaptureFrame();
    std::string error;
    EXPECT_TRUE(PngEncoder::Write((ShotDir() / name).string(), img, &error)) << error;
    return img;
  }

  fs::path dataDir;
  std::unique_ptr<WindowApp> app;
  std::unique_ptr<GameAssembly> assembly;
  InterfaceScene ui;
};

}  // namespace

TEST_F(InterfaceRender, InGameThenLoseThenVictory) {
  app->Run(120);
  ASSERT_NE(LevelManager::Instance->data, nullptr);
  ASSERT_TRUE(ui.ui->inGame->activeInHierarchy());
  const Image inGame = Shot("voxelle-ui-ingame.png");

  GameManager::Instance->SetState(GameState::Lose);
  app->Run(60);
  ASSERT_TRUE(ui.ui->gameOverTable->activeInHierarchy());
  const Image lose = Shot("voxelle-ui-lose.png");
  // The panel dims the level: beside its card, halfway down, the screen is darker than in game.
  const Pixel before = At(inGame, 30, 480), after = At(lose, 30, 480);
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b);

  ui.ui->Exit(true);
  app->Run(70);
  ASSERT_TRUE(ui.ui->main->activeInHierarchy());
  const Image menu = Shot("voxelle-ui-menu.png");
  LevelManager::Instance->nextLevel = LevelData("w1", "0");
  ui.ui->StartGame();
  app->Run(90);
  ASSERT_TRUE(ui.ui->inGame->activeInHierarchy());
  GameManager::Instance->SetState(GameState::Win);
  app->Run(60 + 200);  // the panel, then its bar and fades
  ASSERT_TRUE(ui.ui->winTable->activeInHierarchy());
  Shot("voxelle-ui-victory.png");
}
