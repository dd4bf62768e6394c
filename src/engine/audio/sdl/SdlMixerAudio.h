#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace voxelle {

// Audio on SDL2_mixer: effects on free mixing channels, music on the music
// stream. Open() gives nothing when the machine has no audio device.
// Clips over kStreamedBytes are streamed tracks, playable as music only.
class SdlMixerAudio : public AudioDevice {
 public:
  static constexpr std::uintmax_t kStreamedBytes = 1u << 20;

  static std::unique_ptr<SdlMixerAudio> Open(std::string* error = nullptr);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  bool LoadClip(const std::string& name, const std::filesystem::path& wavFile) override;
  bool HasClip(const std::string& name) const override { return chunks_.count(name) > 0 || music_.count(name) > 0; }
  void PlayOneShot(const std::string& clip, float volume) override;
  void PlayMusic(const std::string& clip) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }
  bool IsMusicPlaying() const override;
  void SetPaused(bool paused) override;

 private:
  SdlMixerAudio() = default;
  // The clip's music stream, opened on first use for an effect.
  Mix_Music* MusicOf(const std::string& clip);
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  std::map<std::string, std::filesystem::path> effectFiles_;
  float musicVolume_ = 1;
};

}  // namespace voxelle
