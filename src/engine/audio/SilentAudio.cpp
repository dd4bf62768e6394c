#include "engine/audio/SilentAudio.h"

namespace voxelle {

bool SilentAudio::LoadClip(const std::string& name, const std::filesystem::path& wavFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(wavFile, ec)) return false;
  clips_.insert(name);
  return true;
}

void SilentAudio::PlayOneShot(const std::string& clip, float volume) {
  if (!HasClip(clip)) return;
  if (oneShots_.size() >= 1024) oneShots_.erase(oneShots_.begin());  // a long run stays small
  oneShots_.push_back({clip, volume});
}

void SilentAudio::PlayMusic(const std::string& clip) {
  if (!HasClip(clip)) return;
  music_ = clip;
  musicStarted_.push_back(clip);
}

}  // namespace voxelle
