#include "game/camera/DoubleTap.h"

#include "engine/input/Input.h"

namespace voxelle {

bool DoubleTap::Feed(const Input& input, double now) {
  if (input.touchCount() == 0) {
    down_ = false;
    return false;
  }
  if (input.touchCount() > 1) {
    spoilt_ = true;
    haveFirst_ = false;
    return false;
  }
  const Touch& t = input.GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    down_ = true;
    spoilt_ = input.IsPointerOverUi(t);
    downAt_ = now;
    downWhere_ = t.position;
    if (haveFirst_ && (now - firstUpAt_ > kGapTime || (t.position - firstWhere_).Magnitude() > kSlop))
      haveFirst_ = false;
    return false;
  }
  if (!down_) return false;
  if ((t.position - downWhere_).Magnitude() > kSlop) spoilt_ = true;
  if (t.phase != TouchPhase::Ended) return false;
  down_ = false;
  const bool tap = !spoilt_ && now - downAt_ <= kTapTime;
  if (!tap) {
    haveFirst_ = false;
    return false;
  }
  if (haveFirst_) {
    haveFirst_ = false;
    return true;
  }
  haveFirst_ = true;
  firstUpAt_ = now;
  firstWhere_ = t.position;
  return false;
}

}  // namespace voxelle
