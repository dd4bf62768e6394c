// Levels assembled ahead (the picked level during the fade, the marked level
// and its neighbours while the world map shows, the next level while the
// victory panel shows)
// play exactly as levels assembled when entered, and a preparation the
// player does not use is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/catalogue/LevelManager.h"
#include "game/core/GameManager.h"
#include "game/level/ObjectMove.h"
#include "game/player/PlayerState.h"
#include "game/save/DataManager.h"
#include "game/ui/UIManager.h"
#include "game/worldmap/LevelButton.h"
#include "game/worldmap/WorldMapFlow.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

namespace {

// What a level in play is made of: every object's name, whether it is on,
// where it stands and what it carries, in tree order.
// (Decorations float with the clock, not the level: where they are is left out.)
void Describe(const SceneObject& o, std::ostringstream& out, int depth) {
  const Vec3 p = o.transform().localPosition();
  out << std::string(std::size_t(depth), ' ') << o.name() << (o.activeSelf() ? "" : " (off)");
  if (o.GetComponent<ObjectMove>() == nullptr)
    out << " @" << std::lround(p.x * 100) << "," << std::lround(p.y * 100) << "," << std::lround(p.z * 100);
  out << " :";
  for (const auto& c : o.components()) out << " " << c->TypeName();
  out << "\n";
  for (const auto& child : o.children()) Describe(*child, out, depth + 1);
}

std::string InPlay() {
  std::ostringstream out;
  if (LevelManager::Instance->data) Describe(*LevelManager::Instance->data, out, 0);
  return out.str();
}

// Where the cube ended, with the outcome of the rolls.
std::string Played(ShippedGame& game, const std::string& world, const std::string& moves) {
  const auto out = game.Play(world, moves);
  const Vec3 at = game.game().player->transform().position();
  std::ostringstream s;
  s << out.result << " steps " << out.steps << " coins " << out.coins << "/" << out.coinCount << " at "
    << std::lround(at.x) << "," << std::lround(at.y) << "," << std::lround(at.z);
  return s.str();
}

// Headless frames take no time: the worker gets some, frame by frame.
bool WaitForAhead(ShippedGame& game) {
  for (int frame = 0; frame < 1000; ++frame) {
    if (LevelManager::Instance->ahead().Idle()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    game.app.Step();
  }
  return false;
}

// A game on a new save with every level open, on the world map, its gold
// arrow over `marked` (the level in progress).
struct OnTheMap {
  TempDir dir;
  ShippedGame game{dir.path};
  explicit OnTheMap(const std::string& marked = "w1.0") {
    game.app.RunFrames(120);  // a new save starts w1.0
    for (const World& w : LevelManager::Instance->worlds)
      for (std::size_t i = 0; i < w.levels.size(); ++i) DataManager::instance->UnLockLevel(w.name + "." + std::to_string(i));
    UIManager* ui = game.ui().ui;
    ui->Exit(true);
    game.app.RunUntil([&] { return !ui->fading() && ui->pendingChanges() == 0; }, 600);
    if (const auto level = LevelData::Parse(marked)) DataManager::instance->SetLevelPlaying(*level);
    ui->OpenWorldMap();
    game.app.RunUntil([&] { return !ui->fading() && ui->pendingChanges() == 0; }, 600);
  }
  WorldMapFlow* map() { return game.app.scene().FindObjectOfType<WorldMapFlow>(); }
  LevelButton* Button(const std::string& name) {
    for (LevelButton* b : map()->map.buttons)
      if (b->worldName + "." + b->levelName == name) return b;
    return nullptr;
  }
  // The levels whose templates are held now, "w1.0 w2.4 ".
  static std::string Assembled() {
    std::string out;
    for (const World& w : LevelManager::Instance->worlds)
      for (std::size_t i = 0; i < w.levels.size(); ++i)
        if (w.levels[i].assembled()) out += w.name + "." + std::to_string(i) + " ";
    return out;
  }
};

}  // namespace

TEST(LevelsAhead, TheMapPreparesTheMarkedLevelAndItsNeighboursAndAnyPickedLevelPlaysAsOneEnteredCold) {
  // Cold: entered from w1.0 in play with nothing prepared.
  struct Case {
    const char* level;
    const char* moves;     // rolls that win, lose, or leave the cube somewhere
    const char* marked;    // the level in progress when the map opens
    const char* prepared;  // what the map holds then: those either side of
                           // the marked one in map order, and w1.0, just left
  } cases[] = {{"w1.3", "DDLLUR", "w2.4", "w1.0 w2.3 w2.4 w2.5 "},
               {"w2.4", "LLDDRRUU", "w2.4", "w1.0 w2.3 w2.4 w2.5 "},
               {"w2.6", "DRDRDR", "w1.0", "w1.0 w1.1 "},
               {"w3.9", "RRDDLLUU", "w3.8", "w1.0 w3.7 w3.8 w3.9 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto level = LevelData::Parse(c.level);
    ASSERT_TRUE(level);
    std::string cold, coldPlay;
    {
      TempDir dir;
      ShippedGame game(dir.path);
      game.app.RunFrames(120);
      ASSERT_FALSE(LevelManager::Instance->FindLevel(*level).assembled()) << "nothing prepared it";
      game.Start(level->worldName, level->levelName);
      cold = InPlay();
      coldPlay = Played(game, level->worldName, c.moves);
    }
    OnTheMap m(c.marked);
    ASSERT_TRUE(m.map()->shown());
    ASSERT_TRUE(WaitForAhead(m.game));
    EXPECT_EQ(OnTheMap::Assembled(), c.prepared) << "marked " << c.marked;
    LevelButton* button = m.Button(c.level);
    ASSERT_NE(button, nullptr);
    button->OnClick();
    m.game.app.RunFrames(90);
    EXPECT_EQ(InPlay(), cold);
    EXPECT_EQ(Played(m.game, level->worldName, c.moves), coldPlay);
  }
}

TEST(LevelsAhead, PreparationsNotPickedAreLetGoAndTheirLevelsStillEnterWhole) {
  std::string coldW39;
  {
    TempDir dir;
    ShippedGame cold(dir.path);
    cold.app.RunFrames(120);
    cold.Start("w3", "9");
    coldW39 = InPlay();
  }
  OnTheMap m("w3.8");
  ASSERT_TRUE(WaitForAhead(m.game));
  const LevelTemplate picked = LevelManager::Instance->FindLevel(LevelData("w2", "4"));
  const LevelTemplate other = LevelManager::Instance->FindLevel(LevelData("w3", "9"));
  ASSERT_TRUE(other.assembled());
  m.Button("w2.4")->OnClick();
  m.game.app.RunFrames(120);
  EXPECT_TRUE(picked.assembled()) << "the level in play keeps its template";
  EXPECT_FALSE(other.assembled()) << "a level prepared but not picked is let go";
  int stillHeld = 0;
  for (const World& w : LevelManager::Instance->worlds)
    for (const LevelTemplate& t : w.levels) stillHeld += t.assembled();
  EXPECT_EQ(stillHeld, 1) << "only the level in play is held";
  // Let go, then entered: assembled again, whole.
  m.game.Start("w3", "9");
  EXPECT_EQ(InPlay(), coldW39);
}

// Lost, revived, and won on: the outcomes and where the cube ends, and the
// level the victory panel's Next enters.
struct LoseReviveWin {
  std::string lost, won, next;
};

LoseReviveWin PlayLoseReviveWin(ShippedGame& game) {
  LoseReviveWin out;
  out.lost = Played(game, "w1", "UUUU");
  GameManager::Instance->SaveMe();
  game.app.RunFrames(120);
  out.won = Played(game, "w1", "DDDLLDDD");
  if (!game.WaitForWinPanel()) return out;
  game.app.RunFrames(60);
  game.ui().ui->NextLevel();
  game.app.RunFrames(120);
  out.next = InPlay();
  return out;
}

TEST(LevelsAhead, RetriesRevivesAndTheLevelAfterAWinAreTheLevelsAsEnteredCold) {
  LoseReviveWin cold;
  std::string w10;
  {
    TempDir dir;
    ShippedGame game(dir.path);
    game.app.RunFrames(120);  // a new save starts w1.0, nothing prepared
    w10 = InPlay();
    cold = PlayLoseReviveWin(game);
  }
  ASSERT_EQ(cold.lost.rfind("lose", 0), 0u) << cold.lost;
  ASSERT_EQ(cold.won.rfind("win", 0), 0u) << cold.won;

  TempDir dir;
  ShippedGame game(dir.path);
  game.app.RunFrames(120);
  const LevelTemplate w10Template = LevelManager::Instance->FindLevel(LevelData("w1", "0"));
  const Template* built = w10Template.get().get();
  // A retry after some rolls: the same level, from the template it has.
  Played(game, "w1", "DDL");
  GameManager::Instance->StartGame();
  game.app.RunFrames(60);
  EXPECT_EQ(InPlay(), w10);
  EXPECT_EQ(w10Template.get().get(), built) << "a retry is a clone";
  // The victory panel prepares w1.1 before Next is pressed.
  const LevelTemplate w11 = LevelManager::Instance->FindLevel(LevelData("w1", "1"));
  ASSERT_FALSE(w11.assembled());
  const LoseReviveWin ahead = PlayLoseReviveWin(game);
  EXPECT_EQ(ahead.lost, cold.lost);
  EXPECT_EQ(ahead.won, cold.won);
  EXPECT_EQ(ahead.next, cold.next);
  EXPECT_TRUE(w11.assembled());
}
