// The victory panel of the real game after real rolls: rolls against the
// par the level file gives (its shortest win), coins taken of the total,
// and the next-level button there from the first frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/HeadlessApp.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameScene.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"
#include "support/TestGame.h"

using namespace voxelle;
namespace fs = std::filesystem;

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
    const fs::path dir = fs::temp_directory_path() / ("voxelle-victory-summary-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
      RuntimeOptions o;
      o.dataDir = dir;
      HeadlessApp app{o};
      GameAssembly game(app.runtime(), Platform{}, voxelle::testing::GameOptions(voxelle::testing::ShippedWorlds()));
      const GameScene& g = game.game;
      const InterfaceScene& ui = game.ui;
      app.Step();
      app.RunFrames(120);  // a new save starts w1.0
      const auto out = Autoplay(app, *g.camera, *g.player).Play("w1", c.moves);
      ASSERT_EQ(out.result, "win") << out.ToJson();
      int frames = 0;
      while (!ui.ui->winTable->activeInHierarchy() && frames < 120) app.RunFrames(1), ++frames;
      ASSERT_TRUE(ui.ui->winTable->activeInHierarchy());
      WinUI& win = *ui.winUI;
      EXPECT_TRUE(win.nextLevel->gameObject().activeInHierarchy()) << "next is there while the review plays";
      EXPECT_EQ(win.movesText->text, c.movesLine);
      EXPECT_EQ(win.parMark->text, c.parLine);
      EXPECT_EQ(win.coinsText->text, std::to_string(out.coins) + " / " + std::to_string(out.coinCount));
      app.RunFrames(300);
      EXPECT_EQ(win.movesText->text, c.movesLine) << "the summary stays while the review ends";
    }
    fs::remove_all(dir);
  }
}

TEST(VictorySummary, ALevelWithoutParShowsOnlyTheRolls) {
  EXPECT_EQ(WinUI::MovesLine(1, 0), "1 move");
  EXPECT_EQ(WinUI::ParLine(5, 0), "");
}
