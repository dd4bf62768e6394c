#include "game/services/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Api.h"
#include "engine/core/StaticState.h"

namespace voxelle {

SoundManager* SoundManager::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { SoundManager::instance = nullptr; }};
}

void SoundManager::Awake() {
  // The first sound player stays and keeps its music; later ones remove themselves.
  if (instance != nullptr && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().SetSurvivesSceneChange(true);
  _isLoadedAmbientMusics = !AmbientMusics.empty();
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(const std::string& clipField) {
  // The player's names for the clips it plays; the coin pickup says "coin".
  const std::string* clip = nullptr;
  if (clipField == "buttonClick") clip = &buttonClick;
  else if (clipField == "step") clip = &step;
  else if (clipField == "coin" || clipField == "eatCoin") clip = &eatCoin;
  else if (clipField == "fallGround") clip = &fallGround;
  else if (clipField == "fallWater") clip = &fallWater;
  else if (clipField == "fallDown") clip = &fallDown;
  else if (clipField == "gameOver") clip = &gameOver;
  else if (clipField == "victory") clip = &victory;
  else if (clipField == "unlock") clip = &unlock;
  else if (clipField == "hitTrap" || clipField == "notEnoughCoin") clip = &hitTrap;
  else if (clipField == "capture") clip = &capture;
  _PlayAudioClip(clip ? *clip : clipField, volSFX);
}

void SoundManager::_PlayAudioClip(const std::string& clip, float vol) {
  if (auto* audio = Services().audio) audio->PlayOneShot(clip, vol);
}

void SoundManager::SetMusicVolume(float value) {
  if (auto* audio = Services().audio) audio->SetMusicVolume(value);
}

void SoundManager::SetSoundBackGround() {
  AudioDevice* audio = Services().audio;
  if (audio == nullptr || audio->IsMusicPlaying() || !_isLoadedAmbientMusics) return;
  const int i = GameRandom().Range(0, int(AmbientMusics.size()));
  audio->PlayMusic(AmbientMusics[size_t(i)]);
}

}  // namespace voxelle
