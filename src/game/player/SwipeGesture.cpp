#include "game/player/SwipeGesture.h"

#include <algorithm>
#include <cmath>

namespace voxelle {

void SwipeGesture::Begin(Vec2 at, double time) {
  count_ = 0;
  next_ = 0;
  Sample(at, time);
}

void SwipeGesture::Sample(Vec2 at, double time) {
  ring_[std::size_t(next_)] = {at, time};
  next_ = (next_ + 1) % int(ring_.size());
  count_ = std::min(count_ + 1, int(ring_.size()));
}

float SwipeGesture::Speed(double time) const {
  if (count_ < 2) return 0;
  const int last = (next_ + int(ring_.size()) - 1) % int(ring_.size());
  const Point& newest = ring_[std::size_t(last)];
  // The oldest sample still inside the window, or the one just before it, so
  // a window holding a single frame still spans some time.
  Point oldest = newest;
  for (int i = 1; i < count_; ++i) {
    const Point& p = ring_[std::size_t((last - i + int(ring_.size())) % int(ring_.size()))];
    oldest = p;
    if (time - p.time >= kSpeedWindow) break;
  }
  const double span = std::max(time - oldest.time, 1e-3);
  return float(double((newest.at - oldest.at).Magnitude()) / span);
}

bool SwipeGesture::NearDiagonal(Vec3 drag) {
  const float a = std::fabs(drag.x), b = std::fabs(drag.z);
  if (a == 0 && b == 0) return false;
  const float off = std::atan2(std::min(a, b), std::max(a, b)) * 57.29578f;  // 0 on an axis, 45 on a diagonal
  return off > 45.f - kDiagonalDeadZone;
}

bool SwipeGesture::Completes(float askedAngle, float flipAngle, float distance, float speed, float startDrag,
                             float limitDrag) {
  if (std::fabs(askedAngle) >= flipAngle) return true;
  return distance >= startDrag * kFlickMinStarts && speed >= limitDrag * kFlickRollsPerSecond;
}

}  // namespace voxelle
