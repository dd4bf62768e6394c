#pragma once
#include <array>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// What the finger itself did during one gesture, apart from the tipped cube:
// where it went and how fast it was going when it lifted. The tilt follows
// the finger at a fixed pace, so a quick flick ends long before the cube has
// tipped far; the release is judged from the gesture instead.
class SwipeGesture {
 public:
  // A drag this close to a diagonal (degrees either side of 45°) names no
  // edge: an aimed swipe strays well under 30° from its axis, so the band
  // takes nothing a player meant, while inside it the edge is a coin toss.
  static constexpr float kDiagonalDeadZone = 7.5f;
  // A finger lifted while moving at least this many full roll lengths per
  // second has flicked; it must also have left the start distance behind.
  static constexpr float kFlickRollsPerSecond = 4.f;
  static constexpr float kFlickMinStarts = 3.f;
  static constexpr float kSpeedWindow = 0.1f;  // seconds of movement the release speed is read over

  void Begin(Vec2 at, double time);
  void Sample(Vec2 at, double time);
  // Pixels per second over the last moments before `time`.
  float Speed(double time) const;

  // True when the world drag (x, z) lies within the dead zone of a diagonal.
  static bool NearDiagonal(Vec3 drag);
  // Whether a release completes the roll: the drag asked for the flip angle,
  // or the finger flicked away past a few start distances.
  static bool Completes(float askedAngle, float flipAngle, float distance, float speed, float startDrag,
                        float limitDrag);

 private:
  struct Point {
    Vec2 at;
    double time = 0;
  };
  std::array<Point, 16> ring_{};
  int count_ = 0;
  int next_ = 0;
};

}  // namespace voxelle
