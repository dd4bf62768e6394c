#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/level/CharacterReward.h"
#include "game/level/Coin.h"
#include "game/level/Elevator.h"
#include "game/level/Interactive.h"
#include "game/level/Inventory.h"
#include "game/level/LoopMover.h"
#include "game/level/Mover.h"
#include "game/player/PlayerState.h"

using namespace voxelle;
using voxelle::testing::LevelWorld;

TEST(MoverBridge, IsThereEveryOtherTurnAndCarriesTheCube) {
  LevelWorld w({"mover_bridge.json"});
  w.Start(0);
  Mover* bridge = w.All<Mover>().at(0);
  EXPECT_NEAR(bridge->transform().position().x, 1, 1e-4);
  w.Play("D");
  EXPECT_NEAR(bridge->transform().position().x, 0, 1e-3) << "one step toward the path";
  w.Play("D");
  EXPECT_NEAR(bridge->transform().position().x, 1, 1e-3) << "and back again";
  EXPECT_NEAR(w.Cube().x, 1, 1e-3) << "the cube rode the bridge";
  const auto last = w.Play("DD");
  EXPECT_EQ(last.result, "win");
}

TEST(Elevators, TurnBasedAndLandingElevatorsLiftTheCube) {
  LevelWorld w({"elevator_ride.json"});
  w.Start(0);
  auto elevators = w.All<Elevator>();
  ASSERT_EQ(elevators.size(), 2u);
  EXPECT_NE(elevators[0]->body(), nullptr) << "the body moved to its own child";
  w.Play("D");
  EXPECT_NEAR(w.Cube().y, 2, 1e-3) << "the turn-based elevator stepped up with the cube";
  w.Play("D");
  EXPECT_NEAR(elevators[0]->transform().position().y, 0, 1e-3) << "and went back down on the next turn";
  EXPECT_NEAR(elevators[1]->transform().position().y, 1, 1e-3) << "a landing elevator waits for a landing";
  w.Play("D");
  EXPECT_NEAR(elevators[1]->transform().position().y, 2, 1e-3);
  EXPECT_NEAR(w.Cube().y, 3, 1e-3);
  EXPECT_EQ(w.Play("DD").result, "win");
}

TEST(Elevators, ComingDownOnTheCubeCrushesIt) {
  LevelWorld w({"elevator_crush.json"});
  w.Start(0);
  const auto out = w.Play("D");
  EXPECT_EQ(out.result, "lose");
}

TEST(Conveyor, AHazardRunsACycleOfFourTurns) {
  LevelWorld w({"conveyor.json"});
  w.Start(0);
  LoopMover* c = w.All<LoopMover>().at(0);
  std::vector<float> xs;
  const char* moves[] = {"D", "U", "D", "U", "D", "U", "D"};
  for (const char* m : moves) {
    ASSERT_EQ(w.Play(m).result, "playing");
    xs.push_back(c->transform().position().x - 5);
  }
  const std::vector<float> expected = {1, 2, 3, 0, 1, 2, 3};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3) << "turn " << i + 1;
}

TEST(Switch, NeedsItsKeyAndUsesItUp) {
  struct Case {
    const char* what;
    const char* moves;
    const char* result;
  };
  const Case cases[] = {{"with the key the gate slides into place", "DDDD", "win"},
                        {"without the key the gate stays away", "RDDLD", "lose"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w({"switch_key.json"});
    w.Start(0);
    EXPECT_EQ(w.Play(c.moves).result, c.result);
    EXPECT_FALSE(w.game.player->GetComponent<Inventory>()->Holds("blue"));
  }
}

TEST(Switch, APressMovesEveryGateAndARevivePutsItBack) {
  LevelWorld w({"switch_key.json"});
  w.Start(0);
  Interactive* gate = w.All<Interactive>().at(0);
  w.Play("DD");
  EXPECT_TRUE(gate->isMoved());
  EXPECT_NEAR(gate->transform().position().x, 0, 1e-3);
  // Die right after: back off the switch into nothing.
  EXPECT_EQ(w.Play("L").result, "lose");
  GameManager::Instance->SaveMe();
  EXPECT_TRUE(gate->isMoved()) << "the press happened before the fatal gesture began";
  GameManager::Instance->RePlay();
  w.app.RunFrames(120);
  EXPECT_FALSE(gate->isMoved());
  EXPECT_NEAR(gate->transform().position().x, 1, 1e-3) << "a replay glides it home";
}

TEST(Inventory, TwoItemsWithOneIdAreUsedOnePerPress) {
  LevelWorld w({"switch_key.json"});
  w.Start(0);
  auto* inv = w.game.player->GetComponent<Inventory>();
  inv->AddItem("blue");
  inv->AddItem("blue");
  EXPECT_TRUE(inv->CheckItem("blue"));
  EXPECT_TRUE(inv->Holds("blue"));
  EXPECT_TRUE(inv->CheckItem("blue"));
  EXPECT_FALSE(inv->CheckItem("blue"));
  EXPECT_FALSE(inv->CheckItem("red")) << "an item not held changes nothing";
}

TEST(Coins, ReplayBringsAllBackAndReviveOnlyTheFatalTurns) {
  LevelWorld w({"coins.json"});
  w.Start(0);
  auto coins = w.All<Coin>();
  ASSERT_EQ(coins.size(), 2u);
  auto* state = w.game.player->GetComponent<PlayerState>();
  EXPECT_EQ(state->coinCount, 2);
  w.Play("D");
  EXPECT_EQ(state->coin, 1);
  EXPECT_EQ(w.Play("D").result, "lose");  // takes the coin over the hole on the way down
  EXPECT_FALSE(coins[1]->gameObject().activeSelf());
  GameManager::Instance->SaveMe();
  EXPECT_FALSE(coins[0]->gameObject().activeSelf()) << "taken before the fatal turn: stays taken";
  EXPECT_TRUE(coins[1]->gameObject().activeSelf()) << "taken in the fatal turn: back";
  EXPECT_EQ(state->coin, 1);
  w.Play("D");
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
  GameManager::Instance->RePlay();
  EXPECT_TRUE(coins[0]->gameObject().activeSelf());
  EXPECT_TRUE(coins[1]->gameObject().activeSelf());
  EXPECT_EQ(state->coin, 0);
  EXPECT_EQ(w.Play("DL").result, "win");
  EXPECT_EQ(DataManager::instance->GetCoin(), 1);
}

TEST(Exit, UnlocksAndSelectsTheNextLevel) {
  LevelWorld w({"switch_key.json", "mover_bridge.json"});
  w.Start(0);
  EXPECT_FALSE(DataManager::instance->CheckUnlockLevel("t.1"));
  EXPECT_EQ(w.Play("DDDD").result, "win");
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("t.1"));
  EXPECT_EQ(LevelManager::Instance->nextLevel.DisplayName(), "t.1");
  GameManager::Instance->StartGame();
  w.app.Step();  // the old level goes at the end of the frame
  EXPECT_EQ(w.All<Mover>().size(), 1u) << "the next level is the bridge";
}

TEST(Character, TheFigureStandsTheCubesSizeAndIsRescuedByRollingOntoIt) {
  LevelWorld w({"figure.json"});
  w.Start(0);
  auto figures = w.All<CharacterReward>();
  ASSERT_EQ(figures.size(), 1u);
  Transform& holder = figures[0]->transform();
  ASSERT_GT(holder.childCount(), 0) << "the snowman's model is built under the figure";
  // Models are 40 units to a cell, like the cube's skins.
  EXPECT_NEAR(holder.GetChild(0)->lossyScale().y, 0.025f, 1e-4);
  EXPECT_EQ(w.Play("D").result, "playing");
  EXPECT_TRUE(figures[0]->isUnlocked()) << "its trigger still covers its cell";
  EXPECT_EQ(w.Play("DD").result, "win");
}
