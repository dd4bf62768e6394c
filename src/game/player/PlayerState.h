#pragma once
// The game side of the player cube. Its turn handling arrives with the
// rolling cube; the input lock lives here because the scheduler owns it.
#include "engine/core/Behaviour.h"
#include "engine/core/StaticState.h"

namespace voxelle {

class PlayerState : public Behaviour {
  VOXELLE_COMPONENT(PlayerState)

  // While true, swipes are ignored: turn work is running.
  static inline bool isLockController = false;

 private:
  static inline StaticState::Registrar resetLock_{[] { isLockController = false; }};
};

}  // namespace voxelle
