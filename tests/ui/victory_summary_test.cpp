// The victory panel of the real game after real rolls: rolls against the
// par the level file gives (its shortest win), coins taken of the total,
// and the next-level button there from the first frame.
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/WinUI.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

TEST(VictorySummary, ThePanelShowsTheRollsAgainstParAndTheCoinsTaken) {
  // w1.0: the shortest win (par 8), and the same way with a step back and forth.
  struct Case {
    const char* moves;
    const char* movesLine;
    const char* parLine;
  } cases[] = {
      {"DDDLLDDD", "8 moves, par 8", "On par!"},
      {"DDDUDLLDDD", "10 moves, par 8", "2 over par"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    TempDir dir;
    ShippedGame game(dir.path);
    game.app.RunFrames(120);  // a new save starts w1.0
    const auto out = game.Play("w1", c.moves);
    ASSERT_EQ(out.result, "win") << out.ToJson();
    ASSERT_TRUE(game.WaitForWinPanel());
    WinUI& win = *game.ui().winUI;
    EXPECT_TRUE(win.nextLevel->gameObject().activeInHierarchy()) << "next is there while the review plays";
    EXPECT_EQ(win.movesText->text, c.movesLine);
    EXPECT_EQ(win.parMark->text, c.parLine);
    EXPECT_EQ(win.coinsText->text, std::to_string(out.coins) + " / " + std::to_string(out.coinCount));
    game.app.RunFrames(300);
    EXPECT_EQ(win.movesText->text, c.movesLine) << "the summary stays while the review ends";
  }
}

TEST(VictorySummary, ALevelWithoutParShowsOnlyTheRolls) {
  EXPECT_EQ(WinUI::MovesLine(1, 0), "1 move");
  EXPECT_EQ(WinUI::ParLine(5, 0), "");
}
