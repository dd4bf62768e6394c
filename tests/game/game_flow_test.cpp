#include <gtest/gtest.h>

#include "TinyWorld.h"
#include "engine/core/Log.h"
#include "game/hints/HintSystem.h"
#include "game/level/Coin.h"

using namespace voxelle;
using voxelle::testing::TinyWorld;

namespace {
// Two cells to the exit (to w1.1), with a coin on the second or none.
std::shared_ptr<Template> ToExit(int coins) {
  return voxelle::testing::FixtureLevel(coins > 0 ? "game/levels/walk-coin.json" : "game/levels/walk.json");
}
}  // namespace

TEST(Win, TheExitWinsUnlocksTheNextLevelAndBanksTheCoins) {
  TinyWorld w({ToExit(1), ToExit(0)});
  int wins = 0;
  GameManager::winGameDelegate += GameManager::EventDelegate::Handler([&](const std::vector<std::string>&) { ++wins; });
  w.Roll('D');
  EXPECT_EQ(w.state->coin, 1);
  EXPECT_EQ(w.state->coinCount, 1);
  w.Roll('D');
  EXPECT_EQ(GameManager::gameState, GameState::Win);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("w1.1"));
  EXPECT_EQ(DataManager::instance->GetCoin(), 1);
  EXPECT_EQ(w.levels->nextLevel.DisplayName(), "w1.1");
  // All coins of a world-1 level on a first win: one revive more than the new save's 3.
  EXPECT_EQ(DataManager::instance->GetSaveMe(), 3 + 1);
  EXPECT_TRUE(w.game->IsRewarded);
}

TEST(Flow, RevertOutsidePlayingDoesNothing) {
  TinyWorld w({ToExit(0)});
  int reverts = 0;
  GameManager::revertGameDelegate += GameManager::EventDelegate::Handler([&](const std::vector<std::string>&) { ++reverts; });
  w.game->SetState(GameState::None);
  w.game->Revert();
  EXPECT_EQ(reverts, 0);
  w.game->SetState(GameState::Playing);
  w.game->Revert();
  EXPECT_EQ(reverts, 1);
}

TEST(Flow, PaidRevivesAndHintsAskForAPurchaseWhenNoneIsLeft) {
  TinyWorld w({ToExit(0)});
  SceneObject* h = w.app.scene().CreateObject("Hints");
  h->AddComponent<HintSystem>();
  DataManager::instance->SetSaveMe(0);
  w.game->SetState(GameState::Lose);
  w.game->SaveMeOfCoin();
  EXPECT_TRUE(UIManager::instance->purchaseReviveShown);
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
  DataManager::instance->SetSaveMe(2);
  w.game->SaveMeOfCoin();
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_EQ(DataManager::instance->GetSaveMe(), 1);

  DataManager::instance->SetHintPoint(0);
  w.game->UseHint();
  EXPECT_TRUE(UIManager::instance->purchaseHintShown);
  DataManager::instance->SetHintPoint(10);
  w.game->UseHint();
  EXPECT_EQ(DataManager::instance->GetHintPoint(), 10);  // no checkpoint in the level: nothing to reveal, nothing spent
}

TEST(Flow, LaterLaunchesStopAtTheMenuWithTheSavedProgress) {
  std::filesystem::path dir;
  {
    TinyWorld first({ToExit(0), ToExit(0)});
    first.Roll('D');
    first.Roll('D');  // wins w1.0: the save is written
    ASSERT_EQ(GameManager::gameState, GameState::Win);
    // The unlock happens after the win's save; the pause on leaving writes it.
    first.app.runtime().Pause(true);
    first.keepData = true;
    dir = first.dataDir;
  }
  TinyWorld second({ToExit(0), ToExit(0)}, dir);
  EXPECT_FALSE(DataManager::instance->isFirstInit);
  EXPECT_EQ(GameManager::gameState, GameState::None);
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("w1.1"));
  EXPECT_FALSE(second.state->GetComponent<Collider>()->enabled()) << "no level: the cube is hidden";
}

TEST(Reward, FirstClearRevivesFollowTheTable) {
  struct Case {
    const char* what;
    int coins, coinCount, losses;
    const char* nextWorld;
    int expected;
  };
  const Case cases[] = {
      {"all coins, next level in w2", 3, 3, 0, "w2", 2},
      {"all coins, next level in w1", 2, 2, 9, "w1", 1},
      {"all coins, unknown world", 2, 2, 0, "w7", 0},
      {"a coin missing, 3 losses", 1, 3, 3, "w1", 0},
      {"a coin missing, 4 losses", 1, 3, 4, "w1", 2},
      {"a coin missing, 7 losses", 0, 3, 7, "w1", 3},
      {"a coin missing, 11 losses", 0, 3, 11, "w1", 5},
      {"no coins in the level, 4 losses", 0, 0, 4, "w1", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TinyWorld w({ToExit(0)});
    w.state->coin = c.coins;
    w.state->coinCount = c.coinCount;
    Analytic::instance->Replays = c.losses;
    w.levels->nextLevel = LevelData(c.nextWorld, "4");
    const int before = DataManager::instance->GetSaveMe();
    w.game->RewardSaveMe();
    EXPECT_EQ(DataManager::instance->GetSaveMe() - before, c.expected);
    EXPECT_EQ(w.game->IsRewarded, c.expected > 0);
    // A second clear of the same level gives nothing.
    DataManager::instance->UnLockLevel(std::string(c.nextWorld) + ".4");
    const int after = DataManager::instance->GetSaveMe();
    w.game->RewardSaveMe();
    EXPECT_EQ(DataManager::instance->GetSaveMe(), after);
  }
}
