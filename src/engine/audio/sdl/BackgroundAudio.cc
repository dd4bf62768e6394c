#include "engine/audio/sdl/BackgroundAudio.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/sdl/SdlMixerAudio.h"

namespace voxelle {

BackgroundAudio::BackgroundAudio(std::filesystem::path clipsFolder, Opening opening)
    : deferredFolder_(std::move(clipsFolder)) {
  if (opening == Opening::Now) StartOpening();
}

void BackgroundAudio::StartOpening() {
  if (deferredFolder_.empty() || worker_.joinable()) return;
  try {
    worker_ = std::thread([this, folder = deferredFolder_] { Open(folder); });
    deferredFolder_.clear();
  } catch (const std::system_error&) {
    // No threads here (the browser): the opening waits for OpenDeferred.
  }
}

void BackgroundAudio::OpenDeferred() {
  if (deferredFolder_.empty()) return;
  const std::filesystem::path folder = std::move(deferredFolder_);
  deferredFolder_.clear();
  Open(folder);
}

BackgroundAudio::~BackgroundAudio() {
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  device_.reset();
}

void BackgroundAudio::Open(const std::filesystem::path& folder) {
  // The slow part runs without the lock: the game goes on meanwhile.
  std::unique_ptr<SdlMixerAudio> device = SdlMixerAudio::Open();
  if (device) device->LoadClipsFrom(folder);
  std::lock_guard lock(mutex_);
  device_ = std::move(device);
  ready_ = true;
  if (!device_) return;
  device_->SetMusicVolume(musicVolume_);
  if (paused_) device_->SetPaused(true);
  StartPendingMusic();
}

void BackgroundAudio::StartPendingMusic() {
  if (pendingMusic_.empty() || !device_->HasClip(pendingMusic_)) return;
  if (!device_->IsMusicPlaying()) Start(*device_, pendingMusic_);
  pendingMusic_.clear();
}

void BackgroundAudio::Start(AudioDevice& device, const std::string& clip) {
  device.PlayMusic(clip);
  if (paused_) device.SetPaused(true);  // a track that starts while the game is hidden waits too
}

bool BackgroundAudio::WaitUntilReady() {
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

AudioDevice* BackgroundAudio::Ready() const { return ready_ ? device_.get() : nullptr; }

bool BackgroundAudio::LoadClip(const std::string& name, const std::filesystem::path& wavFile) {
  std::lock_guard lock(mutex_);
  AudioDevice* d = Ready();
  if (!d || !d->LoadClip(name, wavFile)) return false;
  StartPendingMusic();
  return true;
}

bool BackgroundAudio::HasClip(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const AudioDevice* d = Ready();
  return d && d->HasClip(name);
}

void BackgroundAudio::PlayOneShot(const std::string& clip, float volume) {
  std::lock_guard lock(mutex_);
  if (AudioDevice* d = Ready()) d->PlayOneShot(clip, volume);
}

void BackgroundAudio::PlayMusic(const std::string& clip) {
  std::lock_guard lock(mutex_);
  AudioDevice* d = Ready();
  if (d && d->HasClip(clip)) {
    pendingMusic_.clear();
    Start(*d, clip);
  } else if (!ready_ || d) {
    pendingMusic_ = clip;  // played when the device opens or the track arrives
  }
}

void BackgroundAudio::SetMusicVolume(float volume) {
  std::lock_guard lock(mutex_);
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  if (AudioDevice* d = Ready()) d->SetMusicVolume(musicVolume_);
}

float BackgroundAudio::MusicVolume() const {
  std::lock_guard lock(mutex_);
  return musicVolume_;
}

bool BackgroundAudio::IsMusicPlaying() const {
  std::lock_guard lock(mutex_);
  if (!ready_) return !pendingMusic_.empty();  // it will start once the device is open
  // A track that has not arrived does not count: the next world may ask for one that has.
  return device_ && device_->IsMusicPlaying();
}

void BackgroundAudio::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
  if (AudioDevice* d = Ready()) d->SetPaused(paused);
}

}  // namespace voxelle
