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
// out there is none. Where there are no threads (the browser) the opening
// waits for OpenDeferred(), called once the first frame shows. Until then
// effects are dropped; the last music asked for is kept, to start as soon
// as the device is ready and its track has arrived (a track may load
// later than the rest). Pausing is kept too. Without a device it stays
// silent. Create it after the window (whose session holds SDL), destroy it
// before.
class BackgroundAudio : public AudioDevice {
 public:
  // When the worker starts: at once, or when StartOpening is called. The
  // window's program starts it once the first frame shows: the worker
  // loads the mixer and its libraries and probes the sound servers, which
  // holds up the loading the first frame's GL driver does meanwhile.
  enum class Opening { Now, WhenAsked };
  explicit BackgroundAudio(std::filesystem::path clipsFolder, Opening opening = Opening::Now);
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
  void SetPaused(bool paused) override;

  // Starts the worker, unless it has started; without threads, leaves the
  // opening to OpenDeferred.
  void StartOpening();
  // Opens the device now if no worker could be started for it.
  void OpenDeferred();
  // Waits for the worker; true when a device opened.
  bool WaitUntilReady();

 private:
  void Open(const std::filesystem::path& folder);
  // The device once the worker is done with it, else null. Needs the lock.
  AudioDevice* Ready() const;
  // Plays the kept music once the device holds its track. Needs the lock and a device.
  void StartPendingMusic();
  // Plays `clip` as music, held at once if the game is paused. Needs the lock.
  void Start(AudioDevice& device, const std::string& clip);

  mutable std::mutex mutex_;
  std::unique_ptr<SdlMixerAudio> device_;
  bool ready_ = false;
  std::filesystem::path deferredFolder_;
  std::string pendingMusic_;
  float musicVolume_ = 1;
  bool paused_ = false;
  std::thread worker_;
};

}  // namespace voxelle
