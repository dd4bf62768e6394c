#include "engine/ads/StandInRewardedNetwork.h"

namespace voxelle {

void StandInRewardedNetwork::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  const auto slash = adUnitId.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == adUnitId.size())
    throw AdNetworkError("invalid ad unit identifier");
  if (loading_ || loaded_) return;
  request_ = request;
  loading_ = true;
  framesLeft_ = loadDelayFrames;
  ++loadsStarted_;
}

void StandInRewardedNetwork::Show() {
  if (!loaded_ || overlay_.visible()) return;
  loaded_ = false;  // a shown video is used up
  overlay_.Begin(videoSeconds, outcome, [this](AdOutcome o) {
    if (o == AdOutcome::Finished) OnAdRewarded();
  });
}

void StandInRewardedNetwork::BeginFrame() {
  if (loading_ && fill != AdFill::NeverLoads && framesLeft_-- <= 0) {
    loading_ = false;
    if (fill == AdFill::Fills) {
      loaded_ = true;
      OnAdLoaded();
    } else {
      OnAdFailedToLoad("No fill.");
    }
  }
  if (Runtime::HasCurrent()) overlay_.Tick(Runtime::Current().time().deltaTime);
}

}  // namespace voxelle
