#include <gtest/gtest.h>

#include "TinyWorld.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/ads/StandInFallbackNetwork.h"
#include "engine/ads/StandInRewardedNetwork.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "game/services/FallbackAds.h"
#include "game/services/RewardedAds.h"
#include "game/services/ServicesInstall.h"

using namespace voxelle;
using voxelle::testing::TinyWorld;

namespace {

// One block: the first roll falls off and loses the level.
std::shared_ptr<Template> OneBlock() { return voxelle::testing::FixtureLevel("game/levels/one-block.json"); }

ServiceSettings AdSettings() {
  ServiceSettings s;
  s.adRewardIdOther = "ca-app-pub-0000000000000000/1000000002";
  s.fallbackGameIdOther = "1000002";
  s.testDevice = true;
  s.testDeviceId = "0D1E2A3B4C5D6E7F8091A2B3C4D5E6F7";
  return s;
}

// A small game with both stand-in networks, the advert behaviours, the
// revive-video button and the free-coins offer.
struct AdsWorld {
  StandInRewardedNetwork primary;
  StandInFallbackNetwork fallback;
  MemoryAnalytics events;
  TinyWorld w{{OneBlock()}};
  RewardedAds* ads = nullptr;
  Button* button = nullptr;
  SceneObject* bonus = nullptr;

  explicit AdsWorld(AdFill primaryFill, AdFill fallbackFill = AdFill::Fills,
                    AdOutcome fallbackOutcome = AdOutcome::Finished) {
    primary.fill = primaryFill;
    primary.loadDelayFrames = 5;
    fallback.fill = fallbackFill;
    fallback.outcome = fallbackOutcome;
    fallback.loadDelayFrames = 5;
    PlatformServices& table = w.app.runtime().platform();
    table.primaryAds = &primary;
    table.fallbackAds = &fallback;
    table.analytics = &events;
    w.app.runtime().AddStage(&primary);
    w.app.runtime().AddStage(&fallback);
    ads = ServicesInstall::Install(w.app.scene(), AdSettings()).rewardedAds;
    button = w.app.scene().CreateObject("VideoButton")->AddComponent<Button>();
    bonus = w.app.scene().CreateObject("FreeCoins");
    ads->buttonVideo = button;
    ads->bonus = bonus;
    w.app.RunFrames(10);  // the networks answer their first loads
  }
  ~AdsWorld() {
    w.app.runtime().RemoveStage(&primary);
    w.app.runtime().RemoveStage(&fallback);
  }
  void LoseTheLevel() {
    w.Roll('D');
    w.app.RunFrames(2);
    ASSERT_EQ(GameManager::gameState, GameState::Lose);
  }
  // Runs until the shown video has ended and its overlays are closed.
  void WatchToTheEnd() {
    w.app.RunFrames(2);
    w.app.RunUntil([&] { return !primary.overlay().visible() && !fallback.overlay().visible(); }, 1200);
  }
};

}  // namespace

TEST(RewardedAds, LosingWithAPrimaryVideoEnablesTheButtonAndItsRewardRevives) {
  AdsWorld a(AdFill::Fills, AdFill::NeverLoads);
  ASSERT_TRUE(a.primary.IsLoaded());
  EXPECT_EQ(a.primary.lastRequest().testDevices,
            (std::vector<std::string>{"SIMULATOR", "0D1E2A3B4C5D6E7F8091A2B3C4D5E6F7"}));
  a.button->interactable = false;
  a.LoseTheLevel();
  EXPECT_TRUE(a.button->interactable);

  a.ads->SaveMe();
  a.w.app.Step();
  EXPECT_TRUE(a.primary.overlay().playing());  // shown one frame after the press
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
  a.WatchToTheEnd();
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  ASSERT_FALSE(a.events.events.empty());
  EXPECT_EQ(a.events.events.back().name, "WATCHADPrimary");
  EXPECT_FALSE(a.primary.IsLoaded());  // not reloaded until the next start or replay
}

TEST(RewardedAds, AReadyFallbackEnablesTheButtonAndASkippedVideoGivesNothing) {
  AdsWorld a(AdFill::NeverLoads, AdFill::Fills, AdOutcome::Skipped);
  ASSERT_TRUE(a.fallback.IsReady());
  a.LoseTheLevel();
  EXPECT_TRUE(a.button->interactable);
  a.ads->SaveMe();
  EXPECT_EQ(a.fallback.lastPlacement(), "rewardedVideo");
  a.WatchToTheEnd();
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
  EXPECT_FALSE(a.button->interactable);
  for (const auto& e : a.events.events) EXPECT_NE(e.name.rfind("WATCHAD", 0), 0u) << e.name;
}

TEST(RewardedAds, AFinishedFallbackVideoRevivesAndLogsTheFallbackLabel) {
  AdsWorld a(AdFill::FailsToLoad, AdFill::Fills, AdOutcome::Finished);
  a.LoseTheLevel();
  a.ads->SaveMe();
  a.WatchToTheEnd();
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_EQ(a.events.events.back().name, "WATCHADFallback");
}

TEST(RewardedAds, WithNoVideoAnywhereTheButtonIsDisabledAndAPressDoesNothing) {
  LogCapture log;
  AdsWorld a(AdFill::FailsToLoad, AdFill::NeverLoads);
  a.LoseTheLevel();
  EXPECT_FALSE(a.button->interactable);
  a.ads->SaveMe();
  a.WatchToTheEnd();
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
}

TEST(RewardedAds, TheFreeCoinsOfferHidesAtOnceAndPaysOnlyOnTheReward) {
  AdsWorld a(AdFill::Fills, AdFill::NeverLoads);
  const int before = DataManager::instance->GetCoin();
  a.ads->BuyCoin();
  EXPECT_FALSE(a.bonus->activeSelf());
  a.w.app.RunFrames(30);  // the video is still playing
  EXPECT_TRUE(a.primary.overlay().visible());
  EXPECT_EQ(DataManager::instance->GetCoin(), before);
  a.WatchToTheEnd();
  a.w.app.RunSeconds(1.f);  // the counter animation
  EXPECT_EQ(DataManager::instance->GetCoin(), before + RewardedAds::coinFree);
}

TEST(RewardedAds, AReplayLoadsTheNextPrimaryVideo) {
  AdsWorld a(AdFill::Fills, AdFill::NeverLoads);
  a.LoseTheLevel();
  a.ads->SaveMe();
  a.WatchToTheEnd();
  ASSERT_FALSE(a.primary.IsLoaded());
  a.w.game->RePlay();
  a.w.app.RunFrames(10);
  EXPECT_TRUE(a.primary.IsLoaded());
}
