#include "game/ui/CountingNumber.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/Text.h"

namespace voxelle {

CountingNumber& CountingNumber::On(Text& text) {
  if (auto* counter = text.GetComponent<CountingNumber>()) return *counter;
  return *text.gameObject().AddComponent<CountingNumber>();
}

void CountingNumber::SetAt(int value) {
  shown_ = target_ = value;
  pop_ = 0;
  Write();
}

void CountingNumber::CountTo(int value, float delay) {
  if (value <= shown_) {
    SetAt(value);
    return;
  }
  const bool idle = target_ == shown_;
  target_ = value;
  step_ = std::max(1, (target_ - shown_ + kMostTicks - 1) / kMostTicks);
  if (!idle) return;  // already counting: it carries on to the new value
  untilTick_ = delay;
  if (delay <= 0) Tick();
}

void CountingNumber::Update() {
  if (shown_ == target_ && pop_ <= 0) return;  // at rest: nothing to write
  const float dt = DeltaTime();
  pop_ = std::max(0.f, pop_ - dt / kTickSeconds);
  if (shown_ < target_) {
    untilTick_ -= dt;
    if (untilTick_ <= 0) Tick();
  }
  Write();
}

void CountingNumber::OnDisable() { SetAt(target_); }

void CountingNumber::Tick() {
  shown_ = std::min(target_, shown_ + step_);
  untilTick_ = kTickSeconds;
  pop_ = 1;
  Write();
}

void CountingNumber::Write() {
  if (auto* text = GetComponent<Text>()) text->text = std::to_string(shown_) + suffix;
  // Quick out, easing back: the pop reads as a bump, not a throb.
  const float s = 1 + kPopScale * pop_ * pop_;
  transform().SetLocalScale({s, s, 1});
}

}  // namespace voxelle
