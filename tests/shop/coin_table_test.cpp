#include <gtest/gtest.h>

#include "ShopWorld.h"

using namespace voxelle;
using voxelle::testing::ShopWorld;
using voxelle::testing::ShownCoin;

namespace {
int Balance() { return DataManager::instance->GetCoin(); }
int Shown() { return ShownCoin(*UIManager::instance); }
int FramesFor(float seconds) { return int(seconds * 60.f + 0.5f); }
}  // namespace

TEST(CoinTable, PaysWhatTheBalanceAllowsAndNotOneCoinMore) {
  struct Case {
    int balance, price;
    bool paid;
    int after;
  } cases[] = {{100, 100, true, 0}, {100, 101, false, 100}, {0, 0, true, 0}};
  for (const auto& c : cases) {
    ShopWorld s;
    CoinTable::instance->SaveCoin(c.balance);
    EXPECT_EQ(CoinTable::instance->CanBuy(c.price), c.paid) << c.balance << " for " << c.price;
    EXPECT_EQ(Balance(), c.after) << "stored at once";
    EXPECT_EQ(CoinTable::instance->isShake, !c.paid);
  }
}

TEST(CoinTable, ARefusalShakesTheCounterOnceAndPutsItBack) {
  ShopWorld s;
  CoinTable::instance->SaveCoin(10);
  const Vec3 home = s.counter->transform().localPosition();
  ASSERT_FALSE(CoinTable::instance->CanBuy(11));
  const auto running = s.w.app.scene().sequences().ActiveCount();
  s.Frames(3);
  const Vec3 moved = s.counter->transform().localPosition();
  EXPECT_GT((moved - home).Magnitude(), 0.f) << "the counter shakes";
  EXPECT_EQ(s.sounds.Count("hitTrap"), 1) << "the not-enough-coins sound";
  EXPECT_LE(std::fabs(moved.x - home.x), 12.f);
  // A second refusal while the first shake runs starts nothing new.
  EXPECT_FALSE(CoinTable::instance->CanBuy(11));
  EXPECT_EQ(s.w.app.scene().sequences().ActiveCount(), running);
  EXPECT_TRUE(CoinTable::instance->isShake);
  EXPECT_EQ(s.sounds.Count("hitTrap"), 1) << "no second sound";
  s.Frames(FramesFor(0.3f));
  EXPECT_FALSE(CoinTable::instance->isShake);
  EXPECT_EQ(s.counter->transform().localPosition(), home);
  EXPECT_EQ(Balance(), 10);
}

TEST(CoinTable, WithoutTheCounterARefusalIsOnlyARefusal) {
  ShopWorld s;
  Destroy(s.counter);
  s.Frames(1);
  EXPECT_FALSE(CoinTable::instance->CanBuy(1));
  EXPECT_FALSE(CoinTable::instance->isShake);
  EXPECT_EQ(s.sounds.Count("hitTrap"), 0);
}

TEST(CoinTable, AddingNothingStoresTheBalanceAndLeavesTheCounters) {
  ShopWorld s;
  CoinTable::instance->SaveCoin(40);
  UIManager::instance->UpdateCoin(7);  // whatever the counters showed
  CoinTable::instance->AddCoin(0);
  s.Frames(FramesFor(1));
  EXPECT_EQ(Balance(), 40);
  EXPECT_EQ(Shown(), 7);
  EXPECT_EQ(s.sounds.Count("eatCoin"), 0);
}

TEST(CoinTable, TheCounterCountsUpInFiveTicksAndTwoCreditsAddUp) {
  ShopWorld s;
  CoinTable::instance->SaveCoin(0);
  UIManager::instance->UpdateCoin(0);
  CoinTable::instance->AddCoin(100);
  EXPECT_EQ(Balance(), 100) << "the balance is stored before the counter shows it";
  std::vector<int> shown;
  for (int f = 0; f < FramesFor(0.2f); ++f) {
    s.Frames(1);
    if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
  }
  CoinTable::instance->AddCoin(50);
  s.Frames(FramesFor(1));
  EXPECT_EQ(Balance(), 150);
  EXPECT_EQ(Shown(), 150) << "the later animation finishes last";
  ASSERT_GE(shown.size(), 2u);
  EXPECT_GT(shown.back(), 0);
  EXPECT_LT(shown.back(), 100) << "still counting after 0.2 s";
}

TEST(CoinTable, AGrowingBalanceTicksFiveTimesWithACoinSoundEach) {
  ShopWorld s;
  CoinTable::instance->SaveCoin(3);
  std::vector<int> shown;
  CoinTable::instance->AddCoin(97);
  for (int f = 0; f < FramesFor(1); ++f) {
    const int before = Shown();
    s.Frames(1);
    if (Shown() != before) shown.push_back(Shown());
  }
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(s.sounds.Count("eatCoin"), 5);
}

TEST(CoinTable, SavingCoinsLeavesTheCounters) {
  ShopWorld s;
  UIManager::instance->UpdateCoin(3);
  CoinTable::instance->SaveCoin(999);
  s.Frames(10);
  EXPECT_EQ(Balance(), 999);
  EXPECT_EQ(Shown(), 3);
}
