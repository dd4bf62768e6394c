/*
 * Gathers the level buttons below this object once, then on each enable starts an endless
 * coroutine that asks them to hop in turn.
 */
#include "game/worldmap/AnimationButtonLevel.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/worldmap/LevelButton.h"

namespace voxelle {

void AnimationButtonLevel::Awake() {
  for (LevelButton* b : gameObject().GetComponentsInChildren<LevelButton>(true)) _levelButtons.emplace_back(b);
}

void AnimationButtonLevel::OnEnable() { StartCoroutine(_Cycle(offset, speed)); }

// Locked buttons skip their hop but still take their wait.
Sequence AnimationButtonLevel::_Cycle(float hop, float pace) {
  for (;;) {
    for (const Ref<LevelButton>& b : _levelButtons) {
      co_await WaitSeconds{timeDelay};
      if (b) b->StartAnimation(hop, pace);
    }
    // Pauses between rounds for 100 frame lengths, about 1.7 seconds at 60 frames a second. With
    // no buttons this is the loop's only wait; without it the coroutine would never yield.
    co_await WaitSeconds{Runtime::Current().time().deltaTime * 100.f};
  }
}

}  // namespace voxelle
