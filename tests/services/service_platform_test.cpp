#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessApp.h"
#include "game/services/Analytic.h"
#include "game/services/ServicePlatform.h"

using namespace voxelle;

TEST(ServicePlatform, PublishesTheServicesWithTheChosenStandInsAndLogsToTheDataFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("voxelle-platform-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  RuntimeOptions o = HeadlessApp::DefaultOptions();
  o.dataDir = dir;
  HeadlessApp app(o);
  ServiceSettings settings;
  settings.standInFill = AdFill::FailsToLoad;
  settings.standInOutcome = AdOutcome::Skipped;
  {
    ServicePlatform platform(app.runtime(), settings);
    EXPECT_EQ(RewardedVideoNetwork::Current(), &platform.primary);
    EXPECT_EQ(FallbackVideoNetwork::Current(), &platform.fallback);
    EXPECT_EQ(AudioDevice::Current(), &platform.silentAudio);
    EXPECT_EQ(MainThreadDispatcher::Current(), &platform.dispatcher);
    EXPECT_EQ(platform.primary.fill, AdFill::FailsToLoad);
    EXPECT_EQ(platform.fallback.outcome, AdOutcome::Skipped);
    Analytic::Send(Analytic::OPEN_MAIL_FEEDBACK);
  }
  EXPECT_EQ(RewardedVideoNetwork::Current(), nullptr);
  EXPECT_EQ(AnalyticsService::Current(), nullptr);
  std::ifstream in(dir / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find("\"event\":\"Open Mail Feedback\""), std::string::npos);
  std::filesystem::remove_all(dir);
}
