#pragma once
#include "engine/core/Multicast.h"
#include "engine/core/Sequence.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class SceneObject;
class Renderer;

using NoneDelegate = Multicast<>;
using IntDelegate = Multicast<int>;

// Small timed sequences other behaviours start on their own objects: a shake,
// a counting number, scale pulses and a colour blink.
class AnimationScript {
 public:
  static Sequence Shake(SceneObject* obj, float offset, float duration, NoneDelegate start, NoneDelegate end);
  // `time` must be positive: the value only moves as elapsed time grows toward it.
  static Sequence NumberChange(int numberStart, int numberEnd, float time, IntDelegate runtime);
  static Sequence Scale(SceneObject* obj, Vec3 targetScale, float speed, NoneDelegate end);
  static Sequence ScaleInOut(SceneObject* obj, Vec3 targetScale);
  static Sequence ScaleYaxis(SceneObject* obj, float offset, float speed);
  static Sequence ChangeColor(Renderer* render, Rgba colorStart, Rgba colorEnd, float duration);
};

}  // namespace voxelle
