#pragma once
#include "engine/math/Vec2.h"

namespace voxelle {

class Input;

// Two quick taps of one finger at about the same place, not on the interface.
class DoubleTap {
 public:
  static constexpr double kTapTime = 0.3;  // longest press that is a tap, seconds
  static constexpr double kGapTime = 0.4;  // longest wait between the two taps
  static constexpr float kSlop = 24.f;     // pixels a tap may wander, and the taps lie apart

  // Reads this frame's touches; true in the frame the second tap lifts.
  bool Feed(const Input& input, double now);

 private:
  bool down_ = false;
  bool spoilt_ = false;  // moved too far, a second finger, or began on the interface
  double downAt_ = 0;
  Vec2 downWhere_;
  bool haveFirst_ = false;
  double firstUpAt_ = 0;
  Vec2 firstWhere_;
};

}  // namespace voxelle
