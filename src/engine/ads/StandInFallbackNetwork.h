#pragma once
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/FallbackVideoNetwork.h"
#include "engine/core/Runtime.h"

namespace voxelle {

// A fallback network that behaves like a real one without a network: once
// initialised, a video is ready after a few frames as `fill` says (and again
// after each show); a shown video plays in the overlay and its result is
// `outcome`. Add it as a frame stage.
class StandInFallbackNetwork : public FallbackVideoNetwork, public FrameStage {
 public:
  AdFill fill = AdFill::Fills;
  AdOutcome outcome = AdOutcome::Finished;
  int loadDelayFrames = 30;
  float videoSeconds = 5;
  bool testMode = true;

  void Initialize(const std::string& gameId) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsSupported() const override { return true; }
  bool TestMode() const override { return testMode; }
  bool IsReady() const override { return ready_; }
  void Show(const std::string& placementId, ResultCallback resultCallback) override;

  void BeginFrame() override;

  // Makes a video ready now (tests, developer shortcuts).
  void MakeReady() { ready_ = initialized_; }
  AdOverlay& overlay() { return overlay_; }
  const std::string& gameId() const { return gameId_; }
  const std::string& lastPlacement() const { return placement_; }

 private:
  void StartFetch();
  AdOverlay overlay_;
  std::string gameId_, placement_;
  bool initialized_ = false;
  bool fetching_ = false;
  bool ready_ = false;
  int framesLeft_ = 0;
};

}  // namespace voxelle
