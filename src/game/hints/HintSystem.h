#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

// The hint counter. Checkpoints along the planned path arrive with the
// level data; until then a hint only takes its point.
class HintSystem : public Behaviour {
  VOXELLE_COMPONENT(HintSystem)

  static HintSystem* Instance();

  int HintRemaining = 0;

  void Awake() override;
  void OnDestroy() override;
  void ShowNextHint(bool takePoint);
};

}  // namespace voxelle
