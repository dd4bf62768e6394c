#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

// A card comes in with a small spring: shown, it starts a little smaller
// and grows to its size, just past it and back, so a panel arrives rather
// than appears.
class CardPop : public Behaviour {
  VOXELLE_COMPONENT(CardPop)
 public:
  static constexpr float kSeconds = 0.25f;
  static constexpr float kFrom = 0.92f;  // of the card's size, as it shows

  // The scale `t` seconds after showing: kFrom at 0, 1 from kSeconds on.
  static float ScaleAt(float t);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  float elapsed_ = kSeconds;
};

}  // namespace voxelle
