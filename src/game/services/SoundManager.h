#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// Plays the game's sound effects and music. The audio device arrives with
// the audio layer; until then the requests are counted, not heard.
class SoundManager : public Behaviour {
  VOXELLE_COMPONENT(SoundManager)

  static SoundManager* instance;

  float volSFX = 1;
  float musicVolume = 1;

  void Awake() override;
  void OnDestroy() override;
  void PlaySound(const std::string& clip);
  void SetMusicVolume(float v) { musicVolume = v; }

  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};

}  // namespace voxelle
