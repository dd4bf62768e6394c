#pragma once
#include <string>

#include "engine/ads/FallbackVideoNetwork.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"

namespace voxelle {

// Shows the fallback network's rewarded videos and reports how they ended.
class FallbackAds : public Behaviour {
  VOXELLE_COMPONENT(FallbackAds)

  static constexpr const char* PLACEMENT = "rewardedVideo";
  static FallbackAds* _instance;  // published when the object is created

  // The published object; while none is, logs why and gives nothing.
  static FallbackAds* Instance();
  // The published object without the diagnostics (polled every refresh).
  static FallbackAds* Published() { return _instance; }

  struct ShowOptions {
    FallbackVideoNetwork::ResultCallback resultCallback;
  };
  ShowOptions options;
  Notifier FallbackShownFailed;
  Notifier FallbackShownSkipped;
  Notifier FallbackShownFinished;

  // Settings: the network's game identifiers (decimal digits) and its label.
  std::string gameIdAndroid, gameIdOther;
  std::string label = "Fallback";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsReady() const;
  void ShowVideoAd();
  void _HandlerCallback(ShowResult result);
};

}  // namespace voxelle
