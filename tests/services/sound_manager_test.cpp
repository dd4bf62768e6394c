#include <gtest/gtest.h>

#include <set>

#include "engine/app/HeadlessApp.h"
#include "engine/audio/SilentAudio.h"
#include "game/services/SoundManager.h"

using namespace voxelle;

namespace {

struct SoundScene {
  HeadlessApp app;
  SilentAudio audio;
  SoundScene() {
    for (const char* c : {"buttonClick", "step", "eatCoin", "fallGround", "fallWater", "fallDown", "gameOver",
                          "victory", "unlock", "hitTrap", "capture", "ambient1", "ambient2", "ambient3"})
      audio.AddClip(c);
    app.runtime().platform().audio = &audio;
  }
  ~SoundScene() { app.runtime().platform().audio = nullptr; }  // it goes before the runtime
  SoundManager* Add(const char* name = "Sound") {
    auto* s = app.scene().CreateObject(name)->AddComponent<SoundManager>();
    app.Step();
    return s;
  }
};

}  // namespace

TEST(SoundManager, ASecondPlayerIsDestroyedAndTheFirstKeepsItsMusic) {
  SoundScene s;
  SoundManager* first = s.Add("First");
  first->SetSoundBackGround();
  ASSERT_TRUE(s.audio.IsMusicPlaying());
  const std::string track = s.audio.music();

  s.app.scene().CreateObject("Second")->AddComponent<SoundManager>();
  s.app.Step();
  EXPECT_EQ(SoundManager::instance, first);
  EXPECT_EQ(s.app.scene().FindObjectsOfType<SoundManager>().size(), 1u);
  // The music was never restarted: one track, still the same.
  EXPECT_EQ(s.audio.musicStarted().size(), 1u);
  EXPECT_EQ(s.audio.music(), track);
}

TEST(SoundManager, AStartedTrackIsNeverInterruptedAndTheNextOneIsRandom) {
  SoundScene s;
  SoundManager* sound = s.Add();
  sound->SetSoundBackGround();
  sound->SetSoundBackGround();
  EXPECT_EQ(s.audio.musicStarted().size(), 1u);
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    s.audio.FinishMusic();
    sound->SetSoundBackGround();
    seen.insert(s.audio.music());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"ambient1", "ambient2", "ambient3"}));
}

TEST(SoundManager, WithAnEmptyTrackListNoMusicEverStarts) {
  SoundScene s;
  SceneObject* o = s.app.scene().CreateObject("Sound");
  o->SetActive(false);  // scene data is filled in before the object wakes
  auto* sound = o->AddComponent<SoundManager>();
  sound->AmbientMusics.clear();
  o->SetActive(true);
  s.app.Step();
  sound->SetSoundBackGround();
  EXPECT_FALSE(sound->isLoadedAmbientMusics());
  EXPECT_TRUE(s.audio.musicStarted().empty());
}

TEST(SoundManager, EffectsPlayTheirClipAtTheEffectsVolume) {
  SoundScene s;
  SoundManager* sound = s.Add();
  sound->SetEffectVolume(0);
  sound->PlayStep();
  sound->SetEffectVolume(1);
  // The names the player and the purse use for the clips.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"coin", "eatCoin"},         {"step", "step"},         {"fallWater", "fallWater"},
      {"fallGround", "fallGround"}, {"fallDown", "fallDown"}, {"gameOver", "gameOver"},
      {"notEnoughCoin", "hitTrap"}, {"buttonClick", "buttonClick"}};
  for (const auto& [asked, clip] : names) sound->PlaySound(asked);
  sound->NotEnoughCoin();
  sound->PlayCapture();
  ASSERT_EQ(s.audio.oneShots().size(), names.size() + 3);
  EXPECT_EQ(s.audio.oneShots()[0].volume, 0.f);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(s.audio.oneShots()[i + 1].clip, names[i].second) << names[i].first;
    EXPECT_EQ(s.audio.oneShots()[i + 1].volume, 1.f);
  }
  EXPECT_EQ(s.audio.oneShots()[names.size() + 1].clip, "hitTrap");
  EXPECT_EQ(s.audio.oneShots()[names.size() + 2].clip, "capture");
}

TEST(SoundManager, BecomingActiveAppliesTheMusicVolume) {
  SoundScene s;
  SceneObject* o = s.app.scene().CreateObject("Sound");
  o->SetActive(false);
  o->AddComponent<SoundManager>()->volMusic = 0.25f;
  o->SetActive(true);
  s.app.Step();
  EXPECT_FLOAT_EQ(s.audio.MusicVolume(), 0.25f);
  SoundManager::instance->SetMusicVolume(0);
  EXPECT_FLOAT_EQ(s.audio.MusicVolume(), 0.f);
}
