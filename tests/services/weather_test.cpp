#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/view/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/services/ServicesInstall.h"
#include "game/services/Weather.h"
#include "game/ui/OptionUI.h"

using namespace voxelle;

namespace {

struct WeatherScene {
  HeadlessApp app;
  Weather* weather = nullptr;
  explicit WeatherScene(int option, int effects = 2) {
    app.runtime().prefs().SetInt(OptionUI::KEY_WEATHER, option);
    if (effects == 2) {
      weather = ServicesInstall::InstallWeather(app.scene(), {0, 10, 0});
    } else {
      SceneObject* root = app.scene().CreateObject("Weather");
      for (int i = 0; i < effects; ++i) root->CreateChild("Effect")->SetActive(false);
      weather = root->AddComponent<Weather>();
    }
    app.Step();
  }
  int Active() const {
    int on = -1;
    const auto& ch = weather->gameObject().children();
    for (size_t i = 0; i < ch.size(); ++i)
      if (ch[i]->activeSelf()) on = on == -1 ? int(i) : 99;
    return on;  // -1 none, index, 99 more than one
  }
};

}  // namespace

TEST(Weather, EachEffectAndNoWeatherAreEquallyLikely) {
  struct Case {
    int effects;
    double eachShare;
  };
  for (const Case c : {Case{2, 1.0 / 3}, Case{1, 1.0 / 2}}) {
    WeatherScene s(1, c.effects);
    std::vector<int> counts(size_t(c.effects) + 1, 0);
    const int levels = 3000;
    for (int i = 0; i < levels; ++i) {
      GameManager::startGameDelegate.Raise({});
      const int on = s.Active();
      ASSERT_NE(on, 99);
      ++counts[size_t(on == -1 ? c.effects : on)];
    }
    for (int n : counts) EXPECT_NEAR(double(n) / levels, c.eachShare, 0.04) << c.effects << " effects";
  }
}

TEST(Weather, WithTheOptionOffAStartLeavesItAsItWasAndTheClearSwitchesOff) {
  WeatherScene s(1);
  for (int i = 0; i < 50 && s.Active() != 0; ++i) GameManager::startGameDelegate.Raise({});
  ASSERT_EQ(s.Active(), 0);
  s.app.runtime().prefs().SetInt(OptionUI::KEY_WEATHER, 0);
  s.weather->ActiveWeather();
  for (int i = 0; i < 20; ++i) GameManager::startGameDelegate.Raise({});
  EXPECT_EQ(s.Active(), 0);
  GameManager::clearGameDelegate.Raise({});
  EXPECT_EQ(s.Active(), -1);
}

TEST(Weather, AnEffectFallsOnlyWhileItsObjectIsActive) {
  WeatherScene s(1);
  for (int i = 0; i < 50 && s.Active() != 0; ++i) GameManager::startGameDelegate.Raise({});
  auto* rain = s.weather->gameObject().children()[0]->GetComponent<ParticleSystem>();
  s.app.RunFrames(30);
  EXPECT_GT(int(rain->particles().size()), 0);
  GameManager::clearGameDelegate.Raise({});
  auto* snow = s.weather->gameObject().children()[1]->GetComponent<ParticleSystem>();
  s.app.RunFrames(30);
  EXPECT_EQ(int(snow->particles().size()), 0);
}
