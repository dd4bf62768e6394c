#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class SceneObject;

// Acts a gesture out on a tutorial overlay, over and over: its object (a
// hand or a fingertip) presses at `from`, slides to `to`, holds and lifts.
// Positions are canvas units from its anchor, or from the screen point of
// `follow` (the cube, a switch) when that is set.
class GuideMotion : public Behaviour {
  VOXELLE_COMPONENT(GuideMotion)
 public:
  GuideMotion() = default;
  GuideMotion(const GuideMotion& o)
      : Behaviour(o), from(o.from), to(o.to), period(o.period), touch(o.touch), followTarget(o.followTarget) {}

  Vec2 from, to;
  float period = 1.8f;     // seconds of one stroke, lift included
  Ref<SceneObject> touch;  // shown while the finger is down
  Ref<SceneObject> follow;
  bool followTarget = false;  // the guide's target (the cube, the switch) is given `follow` when it opens

  // Where the stroke is at `phase` (0..1 of a period), as 0..1 from `from` to `to`, and whether it is pressed.
  static float Progress(float phase, bool* pressed = nullptr);

  void Start() override;
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  Vec2 _base;
  float _clock = 0;
};

}  // namespace voxelle
