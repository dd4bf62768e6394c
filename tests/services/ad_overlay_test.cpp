#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/RewardedVideoNetwork.h"
#include "engine/ads/StandInRewardedNetwork.h"

using namespace voxelle;

TEST(AdOverlay, CountsDownOffersCloseAtTheEndAndReportsHowItEnded) {
  struct Case {
    AdOutcome unattended;
    std::function<void(AdOverlay&)> viewer;  // what the viewer presses while it plays
    AdOutcome expected;
  };
  const std::vector<Case> cases = {
      {AdOutcome::Finished, nullptr, AdOutcome::Finished},
      {AdOutcome::Skipped, nullptr, AdOutcome::Skipped},
      {AdOutcome::Failed, nullptr, AdOutcome::Failed},
      {AdOutcome::Finished, [](AdOverlay& o) { o.Skip(); }, AdOutcome::Skipped},
  };
  for (const Case& c : cases) {
    AdOverlay overlay;
    std::optional<AdOutcome> ended;
    overlay.Begin(2.f, c.unattended, [&](AdOutcome o) { ended = o; });
    if (c.unattended != AdOutcome::Failed) {
      EXPECT_TRUE(overlay.playing());
      overlay.Close();  // no close control while it plays
      EXPECT_TRUE(overlay.visible());
      overlay.Tick(0.25f);
      EXPECT_FLOAT_EQ(overlay.remaining(), 1.75f);
    }
    if (c.viewer) c.viewer(overlay);
    for (int i = 0; i < 40 && overlay.visible(); ++i) overlay.Tick(0.1f);
    EXPECT_FALSE(overlay.visible());
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, c.expected);
  }
}

TEST(StandInRewardedNetwork, RefusesAnAdUnitWithoutItsSeparator) {
  StandInRewardedNetwork n;
  EXPECT_THROW(n.LoadAd({}, "ca-app-pub-0000"), AdNetworkError);
  EXPECT_NO_THROW(n.LoadAd({}, "ca-app-pub-0000/1"));
  EXPECT_TRUE(n.loading());
}
