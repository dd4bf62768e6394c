#include <gtest/gtest.h>

#include "HintWorld.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/app/GameScene.h"
#include "support/TestGame.h"

namespace voxelle::testing {
namespace {

using V = std::vector<int>;

TEST(HintSystem, NumbersRunDownThePathFromTheStartAndHintsFollowIt) {
  HintWorld h(4, 10);
  const auto path = h.Path();
  ASSERT_EQ(path.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(path[std::size_t(i)]->orderID, 3 - i);  // nearest the start: 3
  EXPECT_EQ(h.hints->currentHint(), 4);

  h.w.game->UseHint();
  EXPECT_EQ(h.Shown(), V{3});
  EXPECT_EQ(HintWorld::Points(), 9);
  EXPECT_EQ(h.hints->HintRemaining, 9);

  h.w.Roll('D');  // onto number 3: number 2 is revealed for one more point
  EXPECT_TRUE(h.Numbered(3)->IsPassed());
  EXPECT_EQ(h.Shown(), (V{3, 2}));
  EXPECT_EQ(HintWorld::Points(), 8);

  h.w.Roll('U');
  h.w.Roll('D');  // a passed checkpoint does nothing the second time
  EXPECT_EQ(h.Shown(), (V{3, 2}));
  EXPECT_EQ(HintWorld::Points(), 8);
  EXPECT_EQ(h.hints->currentHint(), 2);
}

TEST(HintSystem, ReachingAnUnrevealedCheckpointFurtherOnMovesTheHintThere) {
  HintWorld h(4, 10);
  h.w.game->UseHint();  // reveals 3
  h.Reach(1);           // unrevealed, further along: nothing is revealed or spent
  EXPECT_EQ(h.Shown(), V{3});
  EXPECT_EQ(HintWorld::Points(), 9);
  EXPECT_EQ(h.hints->currentHint(), 1);
  h.Reach(2);  // behind the hint position: changes nothing
  EXPECT_EQ(h.hints->currentHint(), 1);
  h.w.game->UseHint();
  EXPECT_EQ(h.Shown(), (V{3, 0}));
  EXPECT_EQ(HintWorld::Points(), 8);
  h.w.game->UseHint();  // every checkpoint up to the exit is revealed: free and idle
  EXPECT_EQ(HintWorld::Points(), 8);
}

TEST(HintSystem, TheLastPointRevealsOneCheckpointAndNoMore) {
  HintWorld h(4, 1);
  h.w.game->UseHint();
  EXPECT_EQ(h.Shown(), V{3});
  EXPECT_EQ(HintWorld::Points(), 0);
  h.Reach(3);
  EXPECT_EQ(h.Shown(), V{3});
  EXPECT_EQ(HintWorld::Points(), 0);
  h.w.game->UseHint();  // no point left: the game offers a pack instead
  EXPECT_EQ(h.Shown(), V{3});
  EXPECT_EQ(HintWorld::Points(), 0);
}

TEST(HintSystem, APackBoughtWhileTheOfferIsOpenRevealsTheNextCheckpointAtOnce) {
  HintWorld h(4, 0);
  h.w.game->UseHint();
  EXPECT_TRUE(h.Shown().empty());
  // What the purchase service does once the pack is credited.
  DataManager::instance->SetHintPoint(10);
  h.hints->RefreshHintRemaining();
  EXPECT_EQ(h.hints->HintRemaining, 10);
  h.hints->ShowNextHint(true);
  EXPECT_EQ(h.Shown(), V{3});
  EXPECT_EQ(HintWorld::Points(), 9);
}

TEST(HintSystem, AStaleCountIsNeverWrittenBackOverTheSave) {
  HintWorld h(4, 10);
  DataManager::instance->SetHintPoint(5);  // changed behind the counter's back
  h.w.game->UseHint();
  EXPECT_EQ(HintWorld::Points(), 4);
  EXPECT_EQ(h.Shown(), V{3});
}

TEST(HintSystem, EachLevelBringsItsOwnCheckpoints) {
  HintWorld h(3, 10);
  h.w.game->UseHint();
  h.Start();  // the level is built again: the old checkpoints go, the new ones are hidden
  h.w.app.Step();
  ASSERT_EQ(h.hints->checkpoints.size(), 3u);
  for (const auto& c : h.hints->checkpoints) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->IsShown());
  }
  EXPECT_EQ(h.hints->currentHint(), 3);
  // Leaving to the menu and coming back a frame later finds the old ones gone.
  LevelManager::Instance->ClearData();
  h.w.app.Step();
  h.Start();
  EXPECT_EQ(h.hints->checkpoints.size(), 3u);
  h.w.game->UseHint();
  EXPECT_EQ(h.Shown(), V{2});
}

TEST(HintSystem, CounterColourFollowsThePoints) {
  HintWorld h(2, 10, true);
  ASSERT_NE(h.counter, nullptr);
  ASSERT_EQ(h.hints->counterText(), h.counter);
  EXPECT_EQ(h.counter->text, "10");
  EXPECT_EQ(h.counter->color, h.hints->ColorGreen);
  struct Case {
    int points;
    HintSystem::FixedColor colour;
  } cases[] = {{10, HintSystem::FixedColor::Green}, {9, HintSystem::FixedColor::Green},
               {8, HintSystem::FixedColor::Yellow}, {4, HintSystem::FixedColor::Yellow},
               {3, HintSystem::FixedColor::Red},    {0, HintSystem::FixedColor::Red}};
  for (const auto& c : cases) {
    DataManager::instance->SetHintPoint(c.points);
    h.hints->RefreshHintRemaining();
    EXPECT_EQ(h.hints->currentColor(), c.colour) << c.points;
    EXPECT_EQ(h.counter->text, std::to_string(c.points));
  }
  EXPECT_EQ(h.counter->color, h.hints->ColorRed);
  DataManager::instance->SetHintPoint(8);
  h.hints->RefreshHintRemaining();
  EXPECT_EQ(h.counter->color, Rgba(0.5f, 0.5f, 0.5f, 1));  // grey from 8 down to 4
}

TEST(HintSystem, TheHintButtonWorksOnlyInLevelsWithCheckpoints) {
  HintWorld with(2, 10, true);
  ASSERT_NE(with.button, nullptr);
  EXPECT_TRUE(with.button->interactable);
  HintWorld without(0, 10, true);
  EXPECT_FALSE(without.button->interactable);
  EXPECT_EQ(without.hints->currentHint(), 0);
  without.w.game->UseHint();
  EXPECT_EQ(HintWorld::Points(), 10);
}

// The real game scene with the first level of world 1 as the game ships it.
TEST(HintSystem, ShippedLevelRevealsTheCheckpointNearestTheStartFirst) {
  HeadlessApp app(TinyWorld::Options(TinyWorld::FreshDataDir()));
  LevelLook look;
  auto level = LevelFile::Load(std::filesystem::path(VOXELLE_GAME_DATA_DIR) / "worlds/w1/0.json", look);
  ASSERT_TRUE(level.level) << level.error;
  World w;
  w.name = "w1";
  w.levels.push_back(level.level);
  std::vector<World> worlds;
  worlds.push_back(std::move(w));
  GameAssembly game(app.runtime(), Platform{}, voxelle::testing::GameOptions(std::move(worlds), {false}));
  app.Step();
  LevelManager::Instance->nextLevel = LevelData("w1", "0");
  GameManager::Instance->StartGame();
  app.Step();
  ASSERT_EQ(HintSystem::Instance()->checkpoints.size(), 3u);
  GameManager::Instance->UseHint();
  Checkpoint* shown = nullptr;
  for (Checkpoint* c : app.scene().FindObjectsOfType<Checkpoint>())
    if (c->IsShown()) shown = c;
  ASSERT_NE(shown, nullptr);
  const Vec3 at = shown->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-4f);
  EXPECT_NEAR(at.z, 3, 1e-4f);  // listed first in the file: nearest the start
}

}  // namespace
}  // namespace voxelle::testing
