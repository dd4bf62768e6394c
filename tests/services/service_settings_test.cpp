#include <gtest/gtest.h>

#include <functional>

#include "game/services/ServiceSettings.h"

using namespace voxelle;

TEST(ServiceSettings, TheShippedFileHasSecureFormAndPagesAndNoCollector) {
  const ServiceSettings s = ServiceSettings::Load(VOXELLE_SETTINGS_FILE);
  EXPECT_TRUE(ServiceSettings::IsHttps(s.feedbackEndpoint));
  for (const auto* page : {&s.facebookPage, &s.twitterPage, &s.storeAndroid, &s.storeApple})
    EXPECT_TRUE(ServiceSettings::IsHttps(*page)) << *page;
  EXPECT_NE(s.adRewardIdAndroid.find('/'), std::string::npos);
  EXPECT_NE(s.adRewardIdOther.find('/'), std::string::npos);
  EXPECT_EQ(s.testDeviceId.size(), 32u);
  EXPECT_EQ(s.fallbackGameIdOther.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_TRUE(s.analyticsCollector.empty());  // off by default
}

TEST(ServiceSettings, OnlyHttpsAddressesWithAHostCount) {
  for (const char* ok : {"https://forms.example/a", "https://x"}) EXPECT_TRUE(ServiceSettings::IsHttps(ok)) << ok;
  for (const char* bad : {"http://forms.example/a", "https://", "https:///path", "ftp://x", "HTTPS//x", ""})
    EXPECT_FALSE(ServiceSettings::IsHttps(bad)) << bad;
}

TEST(ServiceSettings, StandInBehaviourAndMissingKeysKeepDefaults) {
  const auto s = ServiceSettings::FromJson(R"({"ads":{"standIn":{"fill":"failsToLoad","outcome":"skipped"}}})");
  EXPECT_EQ(s.standInFill, AdFill::FailsToLoad);
  EXPECT_EQ(s.standInOutcome, AdOutcome::Skipped);
  EXPECT_EQ(s.primaryLabel, "Primary");
  std::string error;
  ServiceSettings::FromJson("[1,", &error);
  EXPECT_FALSE(error.empty());
}

TEST(ServiceSettings, AWrongValueIsReportedAndKeepsItsDefaultWhileTheOthersApply) {
  const struct {
    const char* json;
    const char* error;  // the start of the report
    std::function<bool(const ServiceSettings&)> rest;  // a good value beside it still applies
  } cases[] = {
      {R"({"social":{"facebook":7,"twitter":"https://t.example/v"}})", "settings.social.facebook: must be text",
       [](const ServiceSettings& s) { return s.facebookPage.empty() && s.twitterPage == "https://t.example/v"; }},
      {R"({"social":[1],"feedback":{"endpoint":"https://f.example/a"}})", "settings.social: must be an object",
       [](const ServiceSettings& s) { return s.feedbackEndpoint == "https://f.example/a"; }},
      {R"({"ads":{"primary":{"testDevice":"yes","label":"P2"}}})", "settings.ads.primary.testDevice: must be true or false",
       [](const ServiceSettings& s) { return !s.testDevice && s.primaryLabel == "P2"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    const auto s = ServiceSettings::FromJson(c.json, &error);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_TRUE(c.rest(s));
  }
}
