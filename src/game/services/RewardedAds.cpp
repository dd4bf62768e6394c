#include "game/services/RewardedAds.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/device/DeviceInfo.h"
#include "engine/widgets/Button.h"
#include "game/core/GameManager.h"
#include "game/services/Analytic.h"
#include "game/services/CoinReward.h"
#include "game/services/FallbackAds.h"

namespace voxelle {

RewardedAds* RewardedAds::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { RewardedAds::instance = nullptr; }};
using Flow = GameManager::EventDelegate::Handler;
}  // namespace

const std::string& RewardedAds::adRewardId() const {
  return DeviceInfo::IsAndroid() ? adRewardIdAndroid : adRewardIdOther;
}

void RewardedAds::Start() {
  _InitRewardedAds();
  _HookWithFallbackAds();
  GameManager::startGameDelegate += Flow::Bind(this, &RewardedAds::_OnFlowLoad);
  GameManager::rePlayGameDelegate += Flow::Bind(this, &RewardedAds::_OnFlowLoad);
  GameManager::loseGameDelegate += Flow::Bind(this, &RewardedAds::_OnLose);
}

void RewardedAds::_Unsubscribe() {
  GameManager::startGameDelegate -= Flow::Bind(this, &RewardedAds::_OnFlowLoad);
  GameManager::rePlayGameDelegate -= Flow::Bind(this, &RewardedAds::_OnFlowLoad);
  GameManager::loseGameDelegate -= Flow::Bind(this, &RewardedAds::_OnLose);
  if (_network && _network == Services().primaryAds) {
    _network->OnAdRewarded -= Delegate<>::Bind(this, &RewardedAds::_RewardedAdsRewarded);
    _network->OnAdFailedToLoad -= Delegate<const std::string&>::Bind(this, &RewardedAds::_OnFailedToLoad);
  }
  _network = nullptr;
}

void RewardedAds::OnDestroy() {
  _Unsubscribe();
  if (instance == this) instance = nullptr;
}

void RewardedAds::_InitRewardedAds() {
  request = AdRequest{};
  if (testDevice) request.testDevices = {SIMULATOR, testDeviceId};
  if (DeviceInfo::IsDebugBuild()) Log::Debug("[" + label + "] ad request built for " + adRewardId());
  _network = Services().primaryAds;
  if (_network) {
    _network->OnAdRewarded += Delegate<>::Bind(this, &RewardedAds::_RewardedAdsRewarded);
    _network->OnAdFailedToLoad += Delegate<const std::string&>::Bind(this, &RewardedAds::_OnFailedToLoad);
  }
  LoadAd();
}

void RewardedAds::_OnFailedToLoad(const std::string& message) {
  Log::Warning("[" + label + "] failed to load (" + message + "); the fallback network will be used.");
}

void RewardedAds::_HookWithFallbackAds() {
  FallbackAds* fallback = FallbackAds::Instance();
  if (fallback == nullptr) return;
  const std::string fallbackLabel = fallback->label;
  fallback->FallbackShownFailed = Notifier{};
  fallback->FallbackShownFailed += [this, fallbackLabel] {
    RefreshFreeSaveMeButton(true, false);
    Log::Warning("[" + fallbackLabel + "] the video failed to show.");
  };
  fallback->FallbackShownSkipped = Notifier{};
  fallback->FallbackShownSkipped += [this, fallbackLabel] {
    RefreshFreeSaveMeButton(true, false);
    Log::Info("[" + fallbackLabel + "] the video was skipped.");
  };
  fallback->FallbackShownFinished = Notifier{};
  fallback->FallbackShownFinished += [this, fallbackLabel] {
    _ProcessReward();
    if (Analytic::instance) Analytic::instance->WatchAdLog(fallbackLabel);
    Log::Info("[" + fallbackLabel + "] rewarded the player.");
  };
}

bool RewardedAds::_IsRewardedAdLoaded() const {
  RewardedVideoNetwork* network = Services().primaryAds;
  return network != nullptr && network->IsLoaded();
}

void RewardedAds::LoadAd() {
  RewardedVideoNetwork* network = Services().primaryAds;
  if (network == nullptr || network->IsLoaded()) return;
  try {
    network->LoadAd(request, adRewardId());
  } catch (const AdNetworkError& e) {
    Log::Warning("[" + label + "] " + e.what());
  }
}

void RewardedAds::RefreshFreeSaveMeButton(bool forcedDisable, bool forcedEnable) {
  if (buttonVideo == nullptr) return;
  const FallbackAds* fallback = FallbackAds::Published();
  const bool available = _IsRewardedAdLoaded() || (fallback && fallback->IsReady());
  buttonVideo->interactable = !forcedDisable && (forcedEnable || available);
}

void RewardedAds::SaveMe() { _Show(RewardType::SaveMe); }

void RewardedAds::BuyCoin() {
  _Show(RewardType::BuyCoin);
  if (bonus) bonus->SetActive(false);
}

void RewardedAds::_Show(RewardType type) {
  _typeRewarded = type;
  if (_IsRewardedAdLoaded()) {
    StartCoroutine(ShowBaseVideo());
  } else if (FallbackAds* fallback = FallbackAds::Published(); fallback && fallback->IsReady()) {
    fallback->ShowVideoAd();
  }
}

Sequence RewardedAds::ShowBaseVideo() {
  if (!_IsRewardedAdLoaded()) co_return;
  co_await NextFrame{};
  if (RewardedVideoNetwork* network = Services().primaryAds) network->Show();
}

void RewardedAds::_RewardedAdsRewarded() {
  _ProcessReward();
  Log::Info("[" + label + "] Rewarded Player !");
  if (Analytic::instance) Analytic::instance->WatchAdLog(label);
}

void RewardedAds::_ProcessReward() {
  if (_typeRewarded == RewardType::BuyCoin) {
    GrantCoins(coinFree);
  } else if (GameManager::Instance) {
    GameManager::Instance->SaveMe();
  }
}

}  // namespace voxelle
