#include "game/shop/ShopAnimation.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace voxelle {

Sequence ShopAnimation::Shake(Ref<SceneObject> obj, float offset, float duration, NoneDelegate start,
                              NoneDelegate end) {
  start.Raise();
  float remaining = duration;
  const Vec3 origin = obj ? obj->transform().localPosition() : Vec3::Zero();
  while (remaining > 0) {
    remaining -= DeltaTime();
    co_await NextFrame{};
    if (!obj) co_return;
    Random& r = GameRandom();
    obj->transform().SetLocalPosition(origin + Vec3{r.Range(-offset, offset), r.Range(-offset, offset),
                                                    r.Range(-offset, offset)});
  }
  if (obj) obj->transform().SetLocalPosition(origin);
  end.Raise();
}

Sequence ShopAnimation::NumberChange(int numberStart, int numberEnd, float time, IntDelegate runtime) {
  float elapsed = 0;
  int current = numberStart;
  while (current != numberEnd) {
    elapsed += 0.1f;
    // In doubles and landing exactly on the end: near the int limits a float
    // cannot hold the count, and the shown number would never arrive.
    const double t = time > 0 ? std::min(1.0, double(elapsed) / double(time)) : 1.0;
    current = t >= 1.0 ? numberEnd : int(double(current) + (double(numberEnd) - double(current)) * t);
    co_await WaitSeconds{0.1f};
    runtime.Raise(current);
  }
}

}  // namespace voxelle
