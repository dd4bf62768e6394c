#include "engine/audio/sdl/BackgroundAudio.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/sdl/SdlMixerAudio.h"

namespace voxelle {

BackgroundAudio::BackgroundAudio(std::filesystem::path clipsFolder) {
  try {
    worker_ = std::thread([this, folder = clipsFolder] { Open(folder); });
  } catch (const std::system_error&) {
    Open(clipsFolder);  // no threads here (the browser): opened before the first frame instead
  }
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
  if (!pendingMusic_.empty()) device_->PlayMusic(pendingMusic_);
  pendingMusic_.clear();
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
  return d && d->LoadClip(name, wavFile);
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
  if (AudioDevice* d = Ready())
    d->PlayMusic(clip);
  else if (!ready_)
    pendingMusic_ = clip;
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
  return device_ && device_->IsMusicPlaying();
}

}  // namespace voxelle
