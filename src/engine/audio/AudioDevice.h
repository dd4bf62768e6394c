#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace voxelle {

// The platform's audio: named clips played one-shot at a volume on the
// effects source, and one music source that plays one clip to its end.
// Volumes are 0..1. Unknown clips are ignored; no call throws.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual bool LoadClip(const std::string& name, const std::filesystem::path& wavFile) = 0;
  virtual bool HasClip(const std::string& name) const = 0;
  virtual void PlayOneShot(const std::string& clip, float volume) = 0;
  virtual void PlayMusic(const std::string& clip) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  virtual bool IsMusicPlaying() const = 0;
  // Holds every sound where it is (the window is out of sight), or lets it go on.
  virtual void SetPaused(bool) {}

  // Loads every "*.wav" of a folder under its file name without extension;
  // returns how many were loaded.
  int LoadClipsFrom(const std::filesystem::path& folder);
  // The same for the files whose clip the device does not hold yet, so a
  // folder that fills up over time loads each once (a playing track goes on).
  int LoadNewClipsFrom(const std::filesystem::path& folder);
};

}  // namespace voxelle
