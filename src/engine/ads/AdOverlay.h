#pragma once
#include <functional>

#include "engine/ads/AdSettings.h"

namespace voxelle {

// The full-screen advert being shown: a countdown, a skip control while it
// runs and a close control once it has ended. Drawn by whoever shows the
// game; the stand-in networks drive it and hear how it ended.
class AdOverlay {
 public:
  using Ended = std::function<void(AdOutcome)>;

  // Starts a video of `seconds`; `autoOutcome` is what an unattended viewer does.
  void Begin(float seconds, AdOutcome autoOutcome, Ended ended);
  void Tick(float deltaTime);
  void Skip();   // the skip control, while the video runs
  void Close();  // the close control, once the video has ended

  bool visible() const { return state_ != State::Hidden; }
  bool playing() const { return state_ == State::Playing; }
  bool closable() const { return state_ == State::Ended; }
  float remaining() const { return remaining_; }

  // Seconds an unattended viewer waits before skipping, or closing after the end.
  float autoPressDelay = 0.5f;

 private:
  enum class State { Hidden, Playing, Ended };
  void Finish(AdOutcome outcome);
  State state_ = State::Hidden;
  float remaining_ = 0;
  float watched_ = 0;
  float sinceEnd_ = 0;
  AdOutcome auto_ = AdOutcome::Finished;
  Ended ended_;
};

}  // namespace voxelle
