#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace voxelle {

class LevelButton;

// On the common parent of the level buttons: while shown, the unlocked
// buttons hop one after another, over and over.
class AnimationButtonLevel : public Behaviour {
  VOXELLE_COMPONENT(AnimationButtonLevel)
 public:
  float speed = 0.05f;     // handed to the hop
  float offset = 0.3f;     // hop height, added to the vertical scale
  float timeDelay = 0.2f;  // seconds between two buttons' hops

  void Awake() override;
  void OnEnable() override;

 private:
  Sequence _Cycle(float offset, float speed);

  std::vector<Ref<LevelButton>> _levelButtons;
};

}  // namespace voxelle
