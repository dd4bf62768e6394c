// The victory panel of the real game after real rolls: rolls against the
// par the level file gives (its shortest win), coins taken of the total,
// and the next-level button there from the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

namespace {

// Every text a counter showed, in order, and how far it popped.
class CounterProbe : public Behaviour {
  VOXELLE_COMPONENT(CounterProbe)
 public:
  std::vector<std::string> shown;
  float biggest = 1;
  void LateUpdate() override {
    const auto* text = GetComponent<Text>();
    if (text && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
    biggest = std::max(biggest, transform().localScale().x);
  }
};

}  // namespace

TEST(VictorySummary, CoinsTakenTickTheCountersUpOneByOneToTheRightNumber) {
  TempDir dir;
  ShippedGame game(dir.path);
  game.app.RunFrames(120);  // a new save starts w1.0, with no coins yet
  Text* hud = game.ui().ui->coinTexts.front();
  auto* hudProbe = hud->gameObject().AddComponent<CounterProbe>();
  auto* panelProbe = game.ui().winUI->coinsText->gameObject().AddComponent<CounterProbe>();
  const auto out = game.Play("w1", "DDDLLDDD");
  ASSERT_EQ(out.result, "win") << out.ToJson();
  ASSERT_GT(out.coins, 1) << "the shortest way takes coins";
  ASSERT_TRUE(game.WaitForWinPanel());
  game.app.RunFrames(120);

  std::vector<std::string> ticks, panelTicks;
  for (int i = 0; i <= out.coins; ++i) {
    ticks.push_back(std::to_string(i));
    panelTicks.push_back(std::to_string(i) + " / " + std::to_string(out.coinCount));
  }
  EXPECT_EQ(hudProbe->shown, ticks) << "one tick a coin";
  EXPECT_GT(hudProbe->biggest, 1.1f) << "each tick pops";
  EXPECT_EQ(panelProbe->shown, panelTicks) << "the panel counts the coins up from none";
  EXPECT_GT(panelProbe->biggest, 1.1f);
  EXPECT_FLOAT_EQ(game.ui().winUI->coinsText->transform().localScale().x, 1.f) << "and settles";
}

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
    game.app.RunFrames(300);
    EXPECT_EQ(win.movesText->text, c.movesLine) << "the summary stays while the review ends";
    EXPECT_EQ(win.coinsText->text, std::to_string(out.coins) + " / " + std::to_string(out.coinCount));
  }
}

TEST(VictorySummary, ALevelWithoutParShowsOnlyTheRolls) {
  EXPECT_EQ(WinUI::MovesLine(1, 0), "1 move");
  EXPECT_EQ(WinUI::ParLine(5, 0), "");
}
