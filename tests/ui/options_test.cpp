#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "UiWorld.h"
#include "engine/core/Api.h"
#include "engine/view/QualitySettings.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "game/services/SoundManager.h"
#include "game/ui/OptionUI.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;
using voxelle::testing::UiWorld;

TEST(Options, AFreshInstallShowsEverythingOnAndAppliesIt) {
  UiWorld u;
  OptionUI& o = *u.ui.options;
  u.m().OptionButton();
  EXPECT_TRUE(o.toggleSound->isOn());
  EXPECT_TRUE(o.toggleAudio->isOn());
  EXPECT_TRUE(o.toggleWeather->isOn());
  EXPECT_FALSE(o.toggleShadow->isOn()) << "the \"Shadows\" switch shows the first-run 1 as off";
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_SHADOW), 1);
  EXPECT_FLOAT_EQ(o.swipe->value(), 100.f);
  EXPECT_FLOAT_EQ(u.sound->volSFX, 1.f);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable) << "the stored 1 means shadows off";
  EXPECT_EQ(GamePrefs().GetInt(GameKey::CAMERA_IS_LOCKED), 1);
}

TEST(Options, EachSwitchWritesItsKeyAndTakesEffect) {
  UiWorld u;
  OptionUI& o = *u.ui.options;
  u.m().OptionButton();
  // "Shadows" on stores 0 (all shadows), off stores 1 (none).
  o.toggleShadow->SetIsOn(true);
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_SHADOW), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  o.toggleShadow->SetIsOn(false);
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_SHADOW), 1);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);

  o.toggleSound->SetIsOn(false);
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_MUSIC), 0);

  o.toggleWeather->SetIsOn(false);
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_WEATHER), 0);

  const auto& clicks = u.services.audio.oneShots();
  EXPECT_FLOAT_EQ(u.sound->volSFX, 1.f);
  o.toggleAudio->SetIsOn(false);
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_EFFECT), 0);
  EXPECT_FLOAT_EQ(u.sound->volSFX, 0.f);
  ASSERT_FALSE(clicks.empty());
  EXPECT_EQ(clicks.back().clip, "buttonClick");
  EXPECT_FLOAT_EQ(clicks.back().volume, 1.f) << "the effects switch's own click sounds at the old volume";
  const std::size_t before = clicks.size();
  o.toggleWeather->SetIsOn(true);
  EXPECT_TRUE(clicks.size() == before || clicks.back().volume == 0.f) << "the next click is silent";

  // Each change is logged with the switch's object name and the stored value.
  const auto& events = u.services.analytics.events;
  ASSERT_FALSE(events.empty());
  ASSERT_TRUE(events.back().params.has_value());
  const auto& [key, value] = events.back().params->front();
  EXPECT_NE(key.find("Weather"), std::string::npos) << key;
  EXPECT_EQ(std::get<std::string>(value), "1");

  o.swipe->SetValue(160);
  EXPECT_FLOAT_EQ(GamePrefs().GetFloat(OptionUI::KEY_SWIPE), 160.f);
  EXPECT_FLOAT_EQ(u.w.control->limitDrag, 160.f);
  ASSERT_TRUE(u.services.analytics.events.back().params.has_value());
  EXPECT_EQ(std::get<std::string>(u.services.analytics.events.back().params->front().second), "160");
}

TEST(Options, ThePanelRereadsThePreferencesEachTimeItOpens) {
  UiWorld u;
  OptionUI& o = *u.ui.options;
  GamePrefs().SetInt(OptionUI::KEY_WEATHER, 0);
  GamePrefs().SetInt(OptionUI::KEY_SHADOW, 7);  // anything but 1 means shadows on
  GamePrefs().SetFloat(OptionUI::KEY_SWIPE, 70.f);
  u.m().OptionButton();
  EXPECT_FALSE(o.toggleWeather->isOn());
  EXPECT_TRUE(o.toggleShadow->isOn());
  EXPECT_TRUE(o.toggleSound->isOn());
  EXPECT_FLOAT_EQ(o.swipe->value(), 70.f);
  EXPECT_EQ(GamePrefs().GetInt(OptionUI::KEY_SHADOW), 7) << "reading writes nothing back";
}

TEST(Options, ASwitchsKnobSitsAtTheRightWhenOnAndSlidesOverWhenFlipped) {
  UiWorld u;
  OptionUI& o = *u.ui.options;
  u.m().OptionButton();
  u.Frames(70);
  struct Case {
    Toggle* toggle;
    bool startsOn;
  } cases[] = {{o.toggleSound, true}, {o.toggleShadow, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle->gameObject().name());
    Transform* knob = c.toggle->transform().Find("Knob");
    ASSERT_NE(knob, nullptr);
    auto x = [knob] { return knob->localPosition().x; };
    EXPECT_EQ(x() > 0, c.startsOn) << "shown where the stored value puts it";
    const float from = x();
    c.toggle->SetIsOn(!c.startsOn);
    u.Frames(2);
    EXPECT_TRUE(x() != from && std::abs(x()) < std::abs(from)) << "on its way, not jumped";
    u.Frames(30);
    EXPECT_FLOAT_EQ(x(), -from) << "at the other end";
  }
}

TEST(Options, PreferencesLostWhileTheSaveIsKeptStartFromTheFirstRunsOptions) {
  // What the preferences file holds at the second launch; the save is the first launch's.
  struct Case {
    const char* what;
    const char* prefs;  // null: no file at all
    int music;          // expected once the game runs
  } cases[] = {
      {"gone", nullptr, 1},
      {"damaged", "{\"int\":{\"sound\":", 1},
      {"an older file that holds only the music, off", "{\"int\":{\"sound\":0},\"version\":1}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    { ShippedGame first(dir.path); }  // a new save, with its options
    const auto file = dir.path / Prefs::kFileName;
    std::filesystem::remove(file);
    if (c.prefs) std::ofstream(file) << c.prefs;
    ShippedGame game(dir.path);
    game.app.RunFrames(10);
    Prefs& p = GamePrefs();
    EXPECT_EQ(p.GetInt(OptionUI::KEY_MUSIC), c.music);
    EXPECT_EQ(p.GetInt(OptionUI::KEY_EFFECT), 1);
    EXPECT_EQ(p.GetInt(OptionUI::KEY_WEATHER), 1);
    EXPECT_EQ(p.GetInt(OptionUI::KEY_SHADOW), 1);
    EXPECT_FLOAT_EQ(p.GetFloat(OptionUI::KEY_SWIPE), 100.f);
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_FLOAT_EQ(SoundManager::instance->volSFX, 1.f) << "effects are heard";
    OptionUI& o = *game.ui().options;
    game.ui().ui->OptionButton();
    game.app.RunFrames(2);
    EXPECT_EQ(o.toggleSound->isOn(), c.music == 1);
    EXPECT_TRUE(o.toggleAudio->isOn());
    EXPECT_TRUE(o.toggleWeather->isOn());
  }
}
