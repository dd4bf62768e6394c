#pragma once
#include "engine/core/Behaviour.h"
#include "game/save/records/level_data.h"

namespace voxelle {

// The exit block: reaching it wins the level, then unlocks and selects the next one.
class EndPoint : public Behaviour {
  VOXELLE_COMPONENT(EndPoint)

  LevelData nextLevel;

  void Start() override;
  void NextLevel();
  void UnlockNextLevel();
};

}  // namespace voxelle
