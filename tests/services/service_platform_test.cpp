#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessApp.h"
#include "game/app/PlatformInstall.h"
#include "game/services/Analytic.h"
#include "game/services/ServicePlatform.h"

using namespace voxelle;

TEST(ServicePlatform, TheStandInsFollowTheSettingsAndAnalyticsGoToTheDataFolder) {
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
    PlatformInstall install(app.runtime(), Platform{}, &platform, VOXELLE_GAME_DATA_DIR);
    EXPECT_EQ(app.runtime().platform().primaryAds, &platform.primary);
    EXPECT_EQ(app.runtime().platform().audio, &platform.silentAudio);
    EXPECT_EQ(platform.primary.fill, AdFill::FailsToLoad);
    EXPECT_EQ(platform.fallback.outcome, AdOutcome::Skipped);
    Analytic::Send(Analytic::OPEN_MAIL_FEEDBACK);
  }
  std::ifstream in(dir / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find("\"event\":\"Open Mail Feedback\""), std::string::npos);
  std::filesystem::remove_all(dir);
}
