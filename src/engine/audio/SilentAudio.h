#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace voxelle {

// The audio device of machines without one (headless, CI): nothing is heard,
// but every request is remembered so the game's sound logic can be checked.
// Music counts as playing until FinishMusic(), as if the track had ended.
class SilentAudio : public AudioDevice {
 public:
  struct OneShot {
    std::string clip;
    float volume;
  };

  bool LoadClip(const std::string& name, const std::filesystem::path& wavFile) override;
  bool HasClip(const std::string& name) const override { return clips_.count(name) > 0; }
  // Accepts a clip by name with no file behind it.
  void AddClip(const std::string& name) { clips_.insert(name); }
  void PlayOneShot(const std::string& clip, float volume) override;
  void PlayMusic(const std::string& clip) override;
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }
  float MusicVolume() const override { return musicVolume_; }
  bool IsMusicPlaying() const override { return !music_.empty(); }

  void FinishMusic() { music_.clear(); }
  const std::string& music() const { return music_; }
  const std::vector<std::string>& musicStarted() const { return musicStarted_; }
  const std::vector<OneShot>& oneShots() const { return oneShots_; }

 private:
  std::set<std::string> clips_;
  std::vector<OneShot> oneShots_;
  std::vector<std::string> musicStarted_;
  std::string music_;
  float musicVolume_ = 1;
};

}  // namespace voxelle
