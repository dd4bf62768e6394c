#include "engine/ads/StandInFallbackNetwork.h"

#include <utility>

namespace voxelle {

void StandInFallbackNetwork::Initialize(const std::string& gameId) {
  // Real networks accept only their numeric game identifiers.
  if (gameId.empty() || gameId.find_first_not_of("0123456789") != std::string::npos) return;
  gameId_ = gameId;
  initialized_ = true;
  StartFetch();
}

void StandInFallbackNetwork::StartFetch() {
  if (fill == AdFill::Fills) {
    fetching_ = true;
    framesLeft_ = loadDelayFrames;
  }
}

void StandInFallbackNetwork::Show(const std::string& placementId, ResultCallback resultCallback) {
  placement_ = placementId;
  if (!ready_ || overlay_.visible()) {
    if (resultCallback) resultCallback(ShowResult::Failed);
    return;
  }
  ready_ = false;
  overlay_.Begin(videoSeconds, outcome, [this, cb = std::move(resultCallback)](AdOutcome o) {
    StartFetch();
    if (!cb) return;
    cb(o == AdOutcome::Finished  ? ShowResult::Finished
       : o == AdOutcome::Skipped ? ShowResult::Skipped
                                 : ShowResult::Failed);
  });
}

void StandInFallbackNetwork::BeginFrame() {
  if (fetching_ && framesLeft_-- <= 0) {
    fetching_ = false;
    ready_ = fill == AdFill::Fills;
  }
  if (Runtime::HasCurrent()) overlay_.Tick(Runtime::Current().time().deltaTime);
}

}  // namespace voxelle
