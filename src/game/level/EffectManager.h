#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace voxelle {

// The registry of effect templates the player, the exit and the shop clone.
class EffectManager : public Behaviour {
  VOXELLE_COMPONENT(EffectManager)

  static EffectManager* Instance;

  std::shared_ptr<Template> dieEffect;
  std::shared_ptr<Template> dieByBullet;
  std::shared_ptr<Template> dieByWater;
  std::shared_ptr<Template> fallGround;
  std::shared_ptr<Template> pointEndEffect;
  std::shared_ptr<Template> effectUnlock;
  std::shared_ptr<Template> coinPop;      // gold sparks where a coin is taken
  std::shared_ptr<Template> switchPress;  // a bright ring where the cube presses a switch

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace voxelle
