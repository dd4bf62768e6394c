#include "game/devtools/LookOptions.h"

#include "engine/core/Scene.h"
#include "engine/view/GlitchEffect.h"
#include "engine/view/ParticleSystem.h"
#include "game/services/Weather.h"

namespace voxelle {

void LookOptions::Apply(Scene& scene) const {
  if (glitchColorDrift > 0) {
    if (GlitchEffect* glitch = GlitchEffect::instance()) {
      glitch->SetColorDrift(glitchColorDrift);
      glitch->enabled = true;
    }
  }
  if (!rain) return;
  Weather* weather = scene.FindObjectOfType<Weather>();
  if (!weather) return;  // the game without its outside services
  weather->DeactiveWeather();
  for (const auto& child : weather->gameObject().children()) {
    if (child->name() != "Rain") continue;
    child->SetActive(true);
    // Rain starts as if it had been falling for a while.
    if (auto* drops = child->GetComponent<ParticleSystem>()) {
      drops->Play();
      for (int i = 0; i < 240; ++i) drops->Simulate(1.f / 30.f);
    }
  }
}

}  // namespace voxelle
