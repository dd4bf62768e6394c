#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Text;

// A number on screen that counts up to a new value a tick at a time, each
// tick a small pop of its text, so a gain is seen as it happens (a coin
// taken, the coins of a won level). A lower value is shown at once; a text
// not on screen counts once it shows, and one hidden mid-count shows the
// last value when back.
class CountingNumber : public Behaviour {
  VOXELLE_COMPONENT(CountingNumber)
 public:
  static constexpr float kTickSeconds = 0.09f;
  static constexpr int kMostTicks = 8;  // a large gain takes bigger steps
  static constexpr float kPopScale = 0.28f;

  std::string suffix;  // written after the number (" / 3")

  // The counter on this text, added the first time.
  static CountingNumber& On(Text& text);

  void SetAt(int value);
  // Up to `value`, the first tick after `delay` seconds.
  void CountTo(int value, float delay = 0);

  int shown() const { return shown_; }
  int target() const { return target_; }
  // 1 at a tick, falling to 0 before the next.
  float pop() const { return pop_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Tick();
  void Write();

  int shown_ = 0;
  int target_ = 0;
  int step_ = 1;
  float untilTick_ = 0;
  float pop_ = 0;
};

}  // namespace voxelle
