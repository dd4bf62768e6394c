#include "engine/audio/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace voxelle {

namespace {
int ToMixVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // One channel: every clip of the game is mono, and the mixer keeps each
  // effect converted to the device's layout, so a stereo device held every
  // clip twice over (the system spreads the one channel to both speakers).
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(16);  // enough for a burst of coin chimes
  return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  for (auto& [name, music] : music_) Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::LoadClip(const std::string& name, const std::filesystem::path& wavFile) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(wavFile, ec);
  // A long track is only ever music: it streams from its file instead of
  // being decoded whole (the ambient tracks would take tens of megabytes).
  const bool track = !ec && bytes > kStreamedBytes;
  if (!track) {
    Mix_Chunk* chunk = Mix_LoadWAV(wavFile.c_str());
    if (chunk == nullptr) {
      Log::Warning("[Audio] cannot load " + wavFile.string() + ": " + Mix_GetError());
      return false;
    }
    if (auto it = chunks_.find(name); it != chunks_.end()) Mix_FreeChunk(it->second);
    chunks_[name] = chunk;
    // An effect is played as music only if asked to: its stream opens then.
    if (auto it = music_.find(name); it != music_.end()) {
      Mix_FreeMusic(it->second);
      music_.erase(it);
    }
    effectFiles_[name] = wavFile;
    return true;
  }
  Mix_Music* m = Mix_LoadMUS(wavFile.c_str());
  if (m == nullptr) {
    Log::Warning("[Audio] cannot stream " + wavFile.string() + ": " + Mix_GetError());
    return false;
  }
  if (auto it = music_.find(name); it != music_.end()) Mix_FreeMusic(it->second);
  music_[name] = m;
  return true;
}

Mix_Music* SdlMixerAudio::MusicOf(const std::string& clip) {
  if (auto it = music_.find(clip); it != music_.end()) return it->second;
  auto file = effectFiles_.find(clip);
  if (file == effectFiles_.end()) return nullptr;
  Mix_Music* m = Mix_LoadMUS(file->second.c_str());
  if (m == nullptr) {
    Log::Warning("[Audio] cannot stream " + file->second.string() + ": " + Mix_GetError());
    return nullptr;
  }
  music_[clip] = m;
  return m;
}

void SdlMixerAudio::PlayOneShot(const std::string& clip, float volume) {
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) return;
  const int channel = Mix_PlayChannel(-1, it->second, 0);
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void SdlMixerAudio::PlayMusic(const std::string& clip) {
  Mix_Music* music = MusicOf(clip);
  if (music == nullptr) return;
  Mix_VolumeMusic(ToMixVolume(musicVolume_));
  // Once through: the next world set-up picks the following track.
  if (Mix_PlayMusic(music, 1) != 0) Log::Warning(std::string("[Audio] music: ") + Mix_GetError());
}

void SdlMixerAudio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  Mix_VolumeMusic(ToMixVolume(musicVolume_));
}

bool SdlMixerAudio::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlMixerAudio::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace voxelle
