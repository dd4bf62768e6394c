#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"

namespace voxelle {

class SdlMixerAudio;

// The mixer opened, and the clips of a folder loaded, on a worker thread,
// so the first frame waits neither for the sound device nor for finding
// out there is none. Until then effects are dropped and the last music
// asked for is kept, to start as soon as the device is ready. Without a
// device it stays silent. Create it after the window (whose session holds
// SDL's audio subsystem), destroy it before.
class BackgroundAudio : public AudioDevice {
 public:
  explicit BackgroundAudio(std::filesystem::path clipsFolder);
  ~BackgroundAudio() override;
  BackgroundAudio(const BackgroundAudio&) = delete;
  BackgroundAudio& operator=(const BackgroundAudio&) = delete;

  bool LoadClip(const std::string& name, const std::filesystem::path& wavFile) override;
  bool HasClip(const std::string& name) const override;
  void PlayOneShot(const std::string& clip, float volume) override;
  void PlayMusic(const std::string& clip) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override;
  bool IsMusicPlaying() const override;

  // Waits for the worker; true when a device opened.
  bool WaitUntilReady();

 private:
  void Open(const std::filesystem::path& folder);
  // The device once the worker is done with it, else null. Needs the lock.
  AudioDevice* Ready() const;

  mutable std::mutex mutex_;
  std::unique_ptr<SdlMixerAudio> device_;
  bool ready_ = false;
  std::string pendingMusic_;
  float musicVolume_ = 1;
  std::thread worker_;
};

}  // namespace voxelle
