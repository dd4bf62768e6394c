#include "game/services/SoundManager.h"

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"

namespace voxelle {

SoundManager* SoundManager::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { SoundManager::instance = nullptr; }};
}

void SoundManager::Awake() {
  // The first sound player stays; later ones remove themselves.
  if (instance != nullptr && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().SetSurvivesSceneChange(true);
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(const std::string& clip) {
  if (played_.size() > 256) played_.erase(played_.begin());
  played_.push_back(clip);
}

}  // namespace voxelle
