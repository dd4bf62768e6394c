#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/audio/sdl/BackgroundAudio.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {

// A quiet 16-bit mono tone, long enough to be still playing when looked at.
void WriteTone(const fs::path& file, double seconds, int rate) {
  const std::uint32_t samples = std::uint32_t(seconds * rate);
  std::ofstream o(file, std::ios::binary);
  auto put = [&o](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(char((v >> (8 * i)) & 0xff));
  };
  o.write("RIFF", 4);
  put(36 + samples * 2, 4);
  o.write("WAVEfmt ", 8);
  put(16, 4), put(1, 2), put(1, 2), put(std::uint32_t(rate), 4), put(std::uint32_t(rate) * 2, 4), put(2, 2),
      put(16, 2);
  o.write("data", 4);
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i)
    put(std::uint16_t(std::int16_t(2000 * std::sin(0.05 * double(i)))), 2);
}

// The real mixer on SDL's silent driver: a clips folder the device opens
// with, and a second one that fills later, as the browser's music does.
class BackgroundAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    root = fs::temp_directory_path() / ("voxelle-audio-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "early");
    fs::create_directories(root / "late");
    WriteTone(root / "early" / "click.wav", 0.05, 44100);
  }
  void TearDown() override { fs::remove_all(root); }

  void TrackArrives() { WriteTone(root / "late" / "tune.wav", 30, 22050); }

  fs::path root;
};

TEST_F(BackgroundAudioTest, MusicAskedForBeforeItsTrackArrivesStartsWhenItArrives) {
  BackgroundAudio audio(root / "early");
  audio.PlayMusic("tune");
  ASSERT_TRUE(audio.WaitUntilReady());
  EXPECT_TRUE(audio.HasClip("click"));
  // Not there yet: it does not count as playing, so a later world may ask again.
  EXPECT_FALSE(audio.IsMusicPlaying());
  TrackArrives();
  EXPECT_EQ(audio.LoadNewClipsFrom(root / "late"), 1);
  EXPECT_TRUE(audio.IsMusicPlaying());
}

// The window's program opens the device only once its first frame shows;
// what the game asked for meanwhile is kept, as for a device still opening.
TEST_F(BackgroundAudioTest, AnOpeningLeftForLaterOpensNothingUntilAskedAndKeepsTheMusicAskedFor) {
  TrackArrives();
  BackgroundAudio audio(root / "late", BackgroundAudio::Opening::WhenAsked);
  audio.SetMusicVolume(0.25f);
  audio.PlayMusic("tune");
  EXPECT_FALSE(audio.WaitUntilReady());  // no worker was started
  EXPECT_FALSE(audio.HasClip("tune"));
  audio.StartOpening();
  audio.StartOpening();  // a second call starts no second worker
  ASSERT_TRUE(audio.WaitUntilReady());
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);  // a quarter of the mixer's 128
}

TEST_F(BackgroundAudioTest, AFolderThatFillsUpLoadsEachClipOnceAndThePlayingTrackGoesOn) {
  BackgroundAudio audio(root / "early");
  ASSERT_TRUE(audio.WaitUntilReady());
  TrackArrives();
  ASSERT_EQ(audio.LoadNewClipsFrom(root / "late"), 1);
  audio.PlayMusic("tune");
  ASSERT_TRUE(audio.IsMusicPlaying());
  WriteTone(root / "late" / "other.wav", 0.05, 44100);
  EXPECT_EQ(audio.LoadNewClipsFrom(root / "late"), 1);  // only the new file
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.HasClip("other"));
}

TEST_F(BackgroundAudioTest, PausingHoldsMusicThatStartsLaterAndLetsItGoOn) {
  BackgroundAudio audio(root / "early");
  audio.SetPaused(true);  // hidden before the device may even be open
  audio.PlayMusic("tune");
  ASSERT_TRUE(audio.WaitUntilReady());
  TrackArrives();
  audio.LoadNewClipsFrom(root / "late");
  ASSERT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.SetPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  audio.SetPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
}

// An effect's music stream is opened only when it is asked for as music;
// it then plays as a track would, and again after a reload of its file.
TEST_F(BackgroundAudioTest, AnEffectAskedForAsMusicPlaysAsMusic) {
  WriteTone(root / "early" / "jingle.wav", 3, 44100);  // well under a streamed track's size
  BackgroundAudio audio(root / "early");
  ASSERT_TRUE(audio.WaitUntilReady());
  for (int load = 1; load <= 2; ++load) {
    if (load == 2) {
      ASSERT_TRUE(audio.LoadClip("jingle", root / "early" / "jingle.wav"));
    }
    EXPECT_FALSE(audio.IsMusicPlaying()) << "load " << load;
    audio.PlayMusic("jingle");
    EXPECT_TRUE(audio.IsMusicPlaying()) << "load " << load;
    Mix_HaltMusic();
  }
}

}  // namespace
