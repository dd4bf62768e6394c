#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/GameKey.h"

namespace voxelle {

// A marker laid along a level's planned path; hints reveal them in order.
class Checkpoint : public Behaviour {
  VOXELLE_COMPONENT(Checkpoint)

  int orderID = -1;  // number in the hint order

  void Awake() override { gameObject().SetTag(GameKey::CHECKPOINT_TAG); }
};

}  // namespace voxelle
