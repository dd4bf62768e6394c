#pragma once
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/RewardedVideoNetwork.h"
#include "engine/core/Runtime.h"

namespace voxelle {

// A primary network that behaves like a real one without a network: a load
// finishes after a few frames as `fill` says, and a shown video plays in the
// overlay and ends as `outcome` says. Add it as a frame stage.
class StandInRewardedNetwork : public RewardedVideoNetwork, public FrameStage {
 public:
  AdFill fill = AdFill::Fills;
  AdOutcome outcome = AdOutcome::Finished;
  int loadDelayFrames = 30;
  float videoSeconds = 5;

  // Throws AdNetworkError for an identifier without its "/" separator.
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

  void BeginFrame() override;

  AdOverlay& overlay() { return overlay_; }
  bool loading() const { return loading_; }
  int loadsStarted() const { return loadsStarted_; }
  const AdRequest& lastRequest() const { return request_; }

 private:
  AdOverlay overlay_;
  AdRequest request_;
  bool loading_ = false;
  bool loaded_ = false;
  int framesLeft_ = 0;
  int loadsStarted_ = 0;
};

}  // namespace voxelle
