#pragma once

namespace voxelle {

class EffectManager;

// The game's effect templates: bursts that clean themselves up after a few
// seconds, and the exit's steady marker. Filled into the registry once, when
// the game's scene is assembled.
class EffectTemplates {
 public:
  static void Register(EffectManager& fx);
  // Seconds a one-shot effect stays before it removes itself.
  static constexpr float kBurstLifetime = 2.f;
};

}  // namespace voxelle
