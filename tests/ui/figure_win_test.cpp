// The victory panel after the real level with a character figure to rescue.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/HeadlessApp.h"
#include "engine/widgets/Button.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameScene.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/UIManager.h"
#include "game/hints/NoticeHint.h"
#include "game/ui/WinUI.h"
#include "support/TestGame.h"

using namespace voxelle;
namespace fs = std::filesystem;

TEST(FigureLevelWin, TheNextButtonIsThereAfterTheRescueAndATapShowsItAtOnce) {
  const fs::path dir = fs::temp_directory_path() / ("voxelle-figure-win-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions o;
    o.dataDir = dir;
    HeadlessApp app{o};
    GameAssembly game(app.runtime(), Platform{}, voxelle::testing::GameOptions(voxelle::testing::ShippedWorlds()));
    const GameScene& g = game.game;
    const InterfaceScene& ui = game.ui;
    app.Step();
    app.RunFrames(120);
    LevelManager::Instance->nextLevel = LevelData("w1", "5");
    ui.ui->StartGame();
    app.RunFrames(90);
    // Past the pumpkin at the far corner, then down to the exit.
    const auto out = Autoplay(app, *g.camera, *g.player).Play("w1", "DRRUDDDDDDLLLDD");
    ASSERT_EQ(out.result, "win") << out.ToJson();
    EXPECT_EQ(ui.ui->lastUnlockedCharacter, "pumpkin");
    Button* next = ui.winUI->nextLevel;
    int frames = 0;
    while (!ui.ui->winTable->activeInHierarchy() && frames < 120) app.RunFrames(1), ++frames;
    ASSERT_TRUE(ui.ui->winTable->activeInHierarchy());
    EXPECT_TRUE(next->gameObject().activeInHierarchy()) << "next is reachable at once; the review plays on";
    // A tap on the panel ends the review: the button is there and opaque.
    ui.ui->winTable->GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(next->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(next->targetGraphic->color.a, 1.f);
    app.RunFrames(300);
    EXPECT_TRUE(next->gameObject().activeInHierarchy());
    next->onClick.Raise();
    app.RunFrames(70);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_EQ(LevelManager::Instance->LoadingLevel(), "W1L6");
  }
  fs::remove_all(dir);
}

// The arrow at the camera-lock button belongs to the second level; a player
// who opens that level first thing after launching must still see it.
TEST(EyeNotice, ShowsWhenItsLevelIsTheFirstOfTheRun) {
  const fs::path dir = fs::temp_directory_path() / ("voxelle-eye-notice-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch == 0 ? "first launch" : "a later launch");
    RuntimeOptions o;
    o.dataDir = dir;
    HeadlessApp app{o};
    GameAssembly game(app.runtime(), Platform{}, voxelle::testing::GameOptions(voxelle::testing::ShippedWorlds()));
    const InterfaceScene& ui = game.ui;
    app.Step();
    app.RunFrames(60);
    if (launch == 0) {
      app.runtime().Pause(true);  // the save is written; the next launch opens the menu
      continue;
    }
    ASSERT_EQ(GameManager::gameState, GameState::None) << "a later launch stays at the menu";
    LevelManager::Instance->nextLevel = LevelData("w1", "1");
    ui.ui->StartGame();
    app.RunFrames(60);
    ASSERT_EQ(GameManager::gameState, GameState::Playing);
    Transform* holder = ui.ui->inGame->transform().Find("EyeNoticeHolder");
    ASSERT_NE(holder, nullptr);
    auto* notice = holder->gameObject().GetComponentInChildren<NoticeHint>(true);
    ASSERT_NE(notice, nullptr);
    app.RunSeconds(notice->showOnceAfterDuration + 0.5f);
    EXPECT_TRUE(notice->isShown());
  }
  fs::remove_all(dir);
}
