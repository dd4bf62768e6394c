// The world map shows each won level's best win from the save: its coins
// taken of the level's coins and a star when it was won in par moves.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "game/ui/UIManager.h"
#include "game/save/DataManager.h"
#include "game/worldmap/LevelButton.h"
#include "game/worldmap/LevelRecordMark.h"
#include "game/worldmap/WorldMapFlow.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

namespace {

// The pieces under a level's button, by name ("CoinTaken", "CoinMissed", "Par").
std::map<std::string, int> MarksOf(ShippedGame& game, const std::string& level) {
  std::map<std::string, int> out;
  for (LevelButton* b : game.assembly->worldMap->map.buttons) {
    if (b->worldName + "." + b->levelName != level || !b->recordMark) continue;
    const Transform& row = b->recordMark->transform();
    for (int i = 0; i < row.childCount(); ++i)
      if (row.GetChild(i)->gameObject().activeInHierarchy()) ++out[row.GetChild(i)->gameObject().name()];
  }
  return out;
}

void OpenMap(ShippedGame& game) {
  game.ui().ui->OpenWorldMap();
  game.app.RunFrames(70);
  ASSERT_TRUE(game.assembly->worldMap->shown());
}

}  // namespace

TEST(MapRecords, WonLevelsShowTheirCoinsAndParFromTheSave) {
  TempDir dir;
  int coinsTaken = 0, coinsPlaced = 0;
  {
    ShippedGame game(dir.path);
    game.app.RunFrames(120);  // a new save starts w1.0
    const auto out = game.Play("w1", "DDDUDLLDDD");  // two over par
    ASSERT_EQ(out.result, "win") << out.ToJson();
    coinsTaken = out.coins;
    coinsPlaced = out.coinCount;
    ASSERT_TRUE(game.WaitForWinPanel());
  }  // killed on the victory panel: the record must already be on disk
  ShippedGame game(dir.path);
  game.app.RunFrames(60);
  const auto kept = DataManager::instance->GetLevelRecord("w1.0");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->moves, 10) << "every roll counts, the last one too";
  EXPECT_EQ(kept->par, 8);
  OpenMap(game);
  auto marks = MarksOf(game, "w1.0");
  EXPECT_EQ(marks["CoinTaken"], coinsTaken);
  EXPECT_EQ(marks["CoinMissed"], coinsPlaced - coinsTaken);
  EXPECT_EQ(marks["Par"], 0) << "won over par: no star";
  EXPECT_TRUE(MarksOf(game, "w1.1").empty()) << "unlocked but never won";
  EXPECT_TRUE(MarksOf(game, "w1.2").empty()) << "locked";

  // The shortest way, then back on the map: the star joins, the coins stay the best.
  game.ui().ui->Exit(true);
  game.app.RunFrames(70);
  game.Start("w1", "0");
  ASSERT_EQ(game.Play("w1", "DDDLLDDD").result, "win");
  game.ui().ui->Exit(true);
  game.app.RunFrames(70);
  OpenMap(game);
  marks = MarksOf(game, "w1.0");
  EXPECT_EQ(marks["Par"], 1);
  EXPECT_GE(marks["CoinTaken"], coinsTaken);
  EXPECT_EQ(marks["CoinTaken"] + marks["CoinMissed"], coinsPlaced);
}

namespace {

// The level whose button carries the gold arrow, or "" when none does.
std::string ArrowOver(ShippedGame& game) {
  for (LevelButton* b : game.assembly->worldMap->map.buttons)
    if (b->transform().Find("CurrentLevel")) return b->worldName + "." + b->levelName;
  return "";
}

Button* ButtonNamed(SceneObject& under, const std::string& name) {
  for (auto* b : under.GetComponentsInChildren<Button>(true))
    if (b->gameObject().name() == name) return b;
  return nullptr;
}

}  // namespace

TEST(MapArrow, PointsAtTheLevelToPlayNextOnceTheOneInProgressIsWon) {
  struct Case {
    const char* what;
    const char* alsoWon;  // a level won before, with the one after it opened
    bool win;             // w1.0 won (then Menu on the victory panel), or left with the menu button
    const char* arrow;
  } cases[] = {
      {"won, then the menu", "", true, "w1.1"},
      {"left unwon", "", false, "w1.0"},
      {"won, the next one won before", "w1.1", true, "w1.2"},
      {"left unwon, the next one won before", "w1.1", false, "w1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ShippedGame game(dir.path);
    game.app.RunFrames(120);  // a new save starts w1.0
    if (*c.alsoWon) {
      DataManager::instance->UnLockLevel("w1.1");
      DataManager::instance->KeepLevelRecord(c.alsoWon, {13, 3, 3, 13});
      DataManager::instance->UnLockLevel("w1.2");
    }
    UIManager& ui = *game.ui().ui;
    if (c.win) {
      ASSERT_EQ(game.Play("w1", "DDDLLDDD").result, "win");
      ASSERT_TRUE(game.WaitForWinPanel());
      Button* menu = ButtonNamed(*ui.winTable, "Home");
      ASSERT_NE(menu, nullptr);
      menu->onClick.Raise();
    } else {
      ASSERT_EQ(game.Play("w1", "DD").result, "playing");
      ui.Exit(false);
    }
    game.app.RunFrames(70);
    ASSERT_EQ(DataManager::instance->GetLevelPlaying()->DisplayName(), "w1.0") << "the level last started";
    OpenMap(game);
    EXPECT_EQ(ArrowOver(game), c.arrow);
  }
}
