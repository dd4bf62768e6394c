#pragma once
#include <string>
#include <vector>

#include "engine/ads/RewardedVideoNetwork.h"
#include "engine/core/Behaviour.h"
#include "game/services/RewardType.h"

namespace voxelle {

class Button;
class SceneObject;

// Rewarded videos for a revive or free coins: the primary network's video
// when one is loaded, else the fallback network's.
class RewardedAds : public Behaviour {
  VOXELLE_COMPONENT(RewardedAds)

  static RewardedAds* instance;
  static constexpr int coinFree = 10;
  static constexpr const char* SIMULATOR = "SIMULATOR";

  AdRequest request;
  bool testDevice = false;
  std::string testDeviceId;  // 32 hexadecimal digits
  SceneObject* bonus = nullptr;
  Button* buttonVideo = nullptr;
  std::string adRewardIdAndroid, adRewardIdOther;
  std::string label = "Primary";

  const std::string& adRewardId() const;
  RewardType typeRewarded() const { return _typeRewarded; }

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  void SaveMe();
  void BuyCoin();
  void LoadAd();
  void RefreshFreeSaveMeButton(bool forcedDisable, bool forcedEnable);
  bool _IsRewardedAdLoaded() const;

 private:
  void _InitRewardedAds();
  void _HookWithFallbackAds();
  void _Show(RewardType type);
  Sequence ShowBaseVideo();
  void _RewardedAdsRewarded();
  void _ProcessReward();
  void _OnFlowLoad(const std::vector<std::string>&) { LoadAd(); }
  void _OnLose(const std::vector<std::string>&) { RefreshFreeSaveMeButton(false, false); }
  void _OnFailedToLoad(const std::string& message);
  void _Unsubscribe();

  RewardType _typeRewarded = RewardType::SaveMe;
  RewardedVideoNetwork* _network = nullptr;
};

}  // namespace voxelle
