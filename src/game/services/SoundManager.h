#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// The game's one sound player: named effect clips one-shot at the effects
// volume on the audio device, and music drawn at random from ambient tracks.
// Clips are names of clips loaded into the device; without a device every
// request is silently dropped.
class SoundManager : public Behaviour {
  VOXELLE_COMPONENT(SoundManager)

  static SoundManager* instance;

  float volMusic = 1;  // applied when the object becomes active
  float volSFX = 1;
  std::vector<std::string> AmbientMusics{"ambient1", "ambient2", "ambient3"};

  std::string buttonClick = "buttonClick";
  std::string step = "step";
  std::string eatCoin = "eatCoin";
  std::string fallGround = "fallGround";
  std::string fallWater = "fallWater";
  std::string fallDown = "fallDown";
  std::string gameOver = "gameOver";
  std::string victory = "victory";
  std::string unlock = "unlock";
  std::string hitTrap = "hitTrap";
  std::string capture = "capture";

  void Awake() override;
  void OnEnable() override { SetMusicVolume(volMusic); }
  void OnDestroy() override;

  void PlayButtonClick() { _PlayAudioClip(buttonClick, volSFX); }
  void PlayStep() { _PlayAudioClip(step, volSFX); }
  void PlayEatCoin() { _PlayAudioClip(eatCoin, volSFX); }
  void PlayFallGround() { _PlayAudioClip(fallGround, volSFX); }
  void PlayFallWater() { _PlayAudioClip(fallWater, volSFX); }
  void PlayFallDown() { _PlayAudioClip(fallDown, volSFX); }
  void PlayGameOver() { _PlayAudioClip(gameOver, volSFX); }
  void PlayVictory() { _PlayAudioClip(victory, volSFX); }
  void PlayUnlock() { _PlayAudioClip(unlock, volSFX); }
  void NotEnoughCoin() { _PlayAudioClip(hitTrap, volSFX); }
  void PlayCapture() { _PlayAudioClip(capture, volSFX); }
  // Plays an effect by its clip field's name ("step", "coin", "fallWater" …).
  void PlaySound(const std::string& clipField);

  void _PlayAudioClip(const std::string& clip, float vol);
  void SetMusicVolume(float value);
  void SetEffectVolume(float value) { volSFX = value; }
  // Starts a random ambient track unless one is playing.
  void SetSoundBackGround();

  bool isLoadedAmbientMusics() const { return _isLoadedAmbientMusics; }

 private:
  bool _isLoadedAmbientMusics = false;
};

}  // namespace voxelle
