#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "game/services/SoundManager.h"

using namespace voxelle;

namespace {

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t U32(const std::string& b, size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

bool ReadWav(const std::string& path, Wav& w) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) return false;
  w.channels = int(U32(b, 22) & 0xffff);
  w.rate = int(U32(b, 24));
  w.bits = int(U32(b, 34) & 0xffff);
  const size_t bytes = U32(b, 40);
  if (b.compare(36, 4, "data") != 0 || 44 + bytes > b.size()) return false;
  w.samples.resize(bytes / 2);
  for (size_t i = 0; i < w.samples.size(); ++i)
    w.samples[i] = std::int16_t(std::uint16_t(std::uint8_t(b[44 + 2 * i]) | std::uint8_t(b[45 + 2 * i]) << 8));
  return true;
}

}  // namespace

// Every clip the sound player names, and every ambient track, is made by the
// build: an audible, unclipped mono file that starts and ends quietly. The
// tracks, which hold nothing near the top of hearing, come at half the rate.
TEST(GeneratedSounds, EveryClipTheSoundPlayerNamesExistsAndIsAudible) {
  HeadlessApp app;
  SoundManager* sound = app.scene().CreateObject("Sound")->AddComponent<SoundManager>();
  std::vector<std::string> clips = {sound->buttonClick, sound->step,     sound->eatCoin, sound->fallGround,
                                    sound->fallWater,   sound->fallDown, sound->gameOver, sound->victory,
                                    sound->unlock,      sound->hitTrap,  sound->capture};
  for (const auto& t : sound->AmbientMusics) clips.push_back(t);
  for (const auto& clip : clips) {
    Wav w;
    ASSERT_TRUE(ReadWav(std::string(VOXELLE_SOUND_DIR) + "/" + clip + ".wav", w)) << clip;
    const bool track = clip.rfind("ambient", 0) == 0;
    EXPECT_EQ(w.channels, 1) << clip;
    EXPECT_EQ(w.rate, track ? 22050 : 44100) << clip;
    EXPECT_EQ(w.bits, 16) << clip;
    int peak = 0;
    double energy = 0;
    for (auto s : w.samples) {
      peak = std::max(peak, std::abs(int(s)));
      energy += double(s) * s;
    }
    EXPECT_GT(peak, 3000) << clip;
    EXPECT_LT(peak, 32000) << clip;  // headroom: never clipped
    EXPECT_GT(std::sqrt(energy / double(w.samples.size())), 300) << clip;
    EXPECT_LT(std::abs(int(w.samples.back())), 200) << clip;  // no click at the end
    const double seconds = double(w.samples.size()) / w.rate;
    if (track) EXPECT_GT(seconds, 30) << clip;
    else EXPECT_LT(seconds, 3) << clip;
  }
}
