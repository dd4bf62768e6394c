#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Multicast.h"

namespace voxelle {

// The primary network's ad request, built once and reused for every load.
struct AdRequest {
  std::vector<std::string> testDevices;
};

// A platform error raised by a network call (bad identifier, not initialised…).
class AdNetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The primary rewarded-video network: videos are requested with an ad-unit
// identifier ("publisher/unit") and an ad request; callbacks report a
// loaded video, a failed load and the reward.
class RewardedVideoNetwork {
 public:
  virtual ~RewardedVideoNetwork() = default;

  // May throw AdNetworkError.
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  Multicast<> OnAdRewarded;
  Multicast<> OnAdLoaded;
  Multicast<const std::string&> OnAdFailedToLoad;
};

}  // namespace voxelle
