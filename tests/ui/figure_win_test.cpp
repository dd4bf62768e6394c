// The victory panel after the real level with a character figure to rescue.
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "game/core/GameManager.h"
#include "game/hints/NoticeHint.h"
#include "game/ui/WinUI.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

TEST(FigureLevelWin, TheNextButtonIsThereAfterTheRescueAndATapShowsItAtOnce) {
  TempDir dir;
  ShippedGame game(dir.path);
  game.app.RunFrames(120);
  game.Start("w1", "5");
  // Past the pumpkin at the far corner, then down to the exit.
  const auto out = game.Play("w1", "DRRUDDDDDDLLLDD");
  ASSERT_EQ(out.result, "win") << out.ToJson();
  UIManager& screens = *game.ui().ui;
  EXPECT_EQ(screens.lastUnlockedCharacter, "pumpkin");
  Button* next = game.ui().winUI->nextLevel;
  ASSERT_TRUE(game.WaitForWinPanel());
  EXPECT_TRUE(next->gameObject().activeInHierarchy()) << "next is reachable at once; the review plays on";
  // A tap on the panel ends the review: the button is there and opaque.
  screens.winTable->GetComponent<Button>()->onClick.Raise();
  EXPECT_TRUE(next->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(next->targetGraphic->color.a, 1.f);
  game.app.RunFrames(300);
  EXPECT_TRUE(next->gameObject().activeInHierarchy());
  next->onClick.Raise();
  game.app.RunFrames(70);
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_EQ(LevelManager::Instance->LoadingLevel(), "W1L6");
}

// The arrow at the camera-lock button belongs to the second level; a player
// who opens that level first thing after launching must still see it.
TEST(EyeNotice, ShowsWhenItsLevelIsTheFirstOfTheRun) {
  TempDir dir;
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch == 0 ? "first launch" : "a later launch");
    ShippedGame game(dir.path);
    game.app.RunFrames(60);
    if (launch == 0) {
      game.app.runtime().Pause(true);  // the save is written; the next launch opens the menu
      continue;
    }
    ASSERT_EQ(GameManager::gameState, GameState::None) << "a later launch stays at the menu";
    game.Start("w1", "1", 60);
    ASSERT_EQ(GameManager::gameState, GameState::Playing);
    Transform* holder = game.ui().ui->inGame->transform().Find("EyeNoticeHolder");
    ASSERT_NE(holder, nullptr);
    auto* notice = holder->gameObject().GetComponentInChildren<NoticeHint>(true);
    ASSERT_NE(notice, nullptr);
    game.app.RunSeconds(notice->showOnceAfterDuration + 0.5f);
    EXPECT_TRUE(notice->isShown());
  }
}
