#include "engine/render/OffscreenWarmup.h"

namespace voxelle {

OffscreenWarmup::Step OffscreenWarmup::Next(int sceneChanges, bool effectShown) {
  if (sceneChanges != changes_) {
    changes_ = sceneChanges;
    phase_ = Phase::Waiting;
    quiet_ = 0;
    next_ = 0;
  }
  if (effectShown) phase_ = Phase::Done;
  switch (phase_) {
    case Phase::Waiting:
      if (++quiet_ >= kQuietFrames) phase_ = Phase::Scene;
      return {};
    case Phase::Scene:
      return {Step::Kind::SceneDraws, next_, kDrawsPerFrame};
    case Phase::Effect:
      phase_ = Phase::Done;
      return {Step::Kind::Effect, 0, 0};
    case Phase::Done:
      break;
  }
  return {};
}

void OffscreenWarmup::Probed(int sceneDraws) {
  if (phase_ != Phase::Scene) return;
  next_ += kDrawsPerFrame;
  if (next_ >= sceneDraws) phase_ = Phase::Effect;
}

}  // namespace voxelle
