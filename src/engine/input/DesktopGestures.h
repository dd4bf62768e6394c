#pragma once
#include <cstdint>

#include "engine/input/IInputSource.h"
#include "engine/math/Vec2.h"

namespace voxelle {

// Mouse stand-ins for the two-finger gestures of a phone, fed through the
// same touch path the game reads: the wheel pinches (away from the user
// spreads the fingers, zooming in) and a right-button drag pans with two
// fingers. It reads the mouse state of the frame before, so a gesture lags
// one frame. Add it to Input after the window backend's source.
class DesktopGestures : public IInputSource {
 public:
  static constexpr std::int64_t kFingerA = -7001;
  static constexpr std::int64_t kFingerB = -7002;
  static constexpr float kPinchStart = 1000.f;    // finger spacing when a wheel pinch begins
  static constexpr float kPinchPerStep = 300.f;   // spacing change per wheel step
  static constexpr float kPinchMin = 20.f;
  static constexpr float kPinchMax = 4000.f;
  static constexpr int kPinchIdleFrames = 6;      // frames without wheel before the fingers lift
  static constexpr float kPanSpacing = 80.f;

  void PumpEvents(Input& input) override;

  bool pinching() const { return mode_ == Mode::Pinch; }
  bool panning() const { return mode_ == Mode::Pan; }

 private:
  enum class Mode { None, Pinch, Pan };
  void Down(Input& input, Vec2 a, Vec2 b);
  void Move(Input& input, Vec2 a, Vec2 b);
  void Up(Input& input);
  void PinchFingers(Vec2 center, Vec2& a, Vec2& b) const;

  Mode mode_ = Mode::None;
  Vec2 center_;
  float spacing_ = kPinchStart;
  int idle_ = 0;
  Vec2 a_, b_;
};

}  // namespace voxelle
