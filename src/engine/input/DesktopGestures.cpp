#include "engine/input/DesktopGestures.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace voxelle {

namespace {
constexpr int kRightButton = 1;
}

void DesktopGestures::Down(Input& input, Vec2 a, Vec2 b) {
  input.Push(InputEvent::TouchDown(kFingerA, a));
  input.Push(InputEvent::TouchDown(kFingerB, b));
  a_ = a;
  b_ = b;
}

void DesktopGestures::Move(Input& input, Vec2 a, Vec2 b) {
  if (a == a_ && b == b_) return;
  input.Push(InputEvent::TouchMove(kFingerA, a));
  input.Push(InputEvent::TouchMove(kFingerB, b));
  a_ = a;
  b_ = b;
}

void DesktopGestures::Up(Input& input) {
  input.Push(InputEvent::TouchUp(kFingerA, a_));
  input.Push(InputEvent::TouchUp(kFingerB, b_));
  mode_ = Mode::None;
}

void DesktopGestures::PinchFingers(Vec2 center, Vec2& a, Vec2& b) const {
  a = center - Vec2{spacing_ * 0.5f, 0};
  b = center + Vec2{spacing_ * 0.5f, 0};
}

void DesktopGestures::PumpEvents(Input& input) {
  const Vec2 mouse = input.mousePosition();
  const float wheel = input.mouseScrollDelta().y;
  const bool right = input.GetMouseButton(kRightButton);

  if (mode_ == Mode::Pan) {
    if (!right) {
      Up(input);
      return;
    }
    Move(input, mouse - Vec2{kPanSpacing * 0.5f, 0}, mouse + Vec2{kPanSpacing * 0.5f, 0});
    return;
  }
  if (mode_ == Mode::None && right && input.touchCount() == 0) {
    mode_ = Mode::Pan;
    Down(input, mouse - Vec2{kPanSpacing * 0.5f, 0}, mouse + Vec2{kPanSpacing * 0.5f, 0});
    return;
  }

  if (mode_ == Mode::None) {
    if (wheel == 0 || input.touchCount() != 0) return;
    // The fingers land first; the wheel's movement is applied on the next frame.
    mode_ = Mode::Pinch;
    center_ = mouse;
    spacing_ = kPinchStart;
    idle_ = 0;
    Vec2 a, b;
    PinchFingers(center_, a, b);
    Down(input, a, b);
    spacing_ = std::clamp(spacing_ + wheel * kPinchPerStep, kPinchMin, kPinchMax);
    return;
  }
  // Pinching.
  Vec2 a, b;
  PinchFingers(center_, a, b);
  Move(input, a, b);
  if (wheel != 0) {
    idle_ = 0;
    spacing_ = std::clamp(spacing_ + wheel * kPinchPerStep, kPinchMin, kPinchMax);
  } else if (++idle_ >= kPinchIdleFrames) {
    Up(input);
  }
}

}  // namespace voxelle
