#pragma once
// The two interface animations the shop needs (a positional shake and a
// counting number), kept private to the shop until the shared animation
// helpers exist.
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace voxelle {

class SceneObject;

class ShopAnimation {
 public:
  using NoneDelegate = Multicast<>;
  using IntDelegate = Multicast<int>;

  // Calls `start`; each frame until `duration` has passed moves the object
  // from where it stood by up to `offset` on each axis; then puts it back and calls `end`.
  static Sequence Shake(Ref<SceneObject> obj, float offset, float duration, NoneDelegate start, NoneDelegate end);
  // Every 0.1 s moves the shown number toward `numberEnd` and reports it; nothing when equal.
  static Sequence NumberChange(int numberStart, int numberEnd, float time, IntDelegate runtime);
};

}  // namespace voxelle
