#include "engine/ads/AdOverlay.h"

#include <utility>

namespace voxelle {

void AdOverlay::Begin(float seconds, AdOutcome autoOutcome, Ended ended) {
  ended_ = std::move(ended);
  auto_ = autoOutcome;
  remaining_ = seconds;
  watched_ = 0;
  sinceEnd_ = 0;
  state_ = State::Playing;
  if (autoOutcome == AdOutcome::Failed) Finish(AdOutcome::Failed);
}

void AdOverlay::Tick(float deltaTime) {
  if (state_ == State::Playing) {
    watched_ += deltaTime;
    remaining_ -= deltaTime;
    if (auto_ == AdOutcome::Skipped && watched_ >= autoPressDelay) {
      Skip();
      return;
    }
    if (remaining_ <= 0) {
      remaining_ = 0;
      state_ = State::Ended;
    }
  } else if (state_ == State::Ended) {
    sinceEnd_ += deltaTime;
    if (sinceEnd_ >= autoPressDelay) Close();
  }
}

void AdOverlay::Skip() {
  if (state_ == State::Playing) Finish(AdOutcome::Skipped);
}

void AdOverlay::Close() {
  if (state_ == State::Ended) Finish(AdOutcome::Finished);
}

void AdOverlay::Finish(AdOutcome outcome) {
  state_ = State::Hidden;
  // The callback may show the next video: hand it over before calling.
  Ended ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(outcome);
}

}  // namespace voxelle
