#include "game/services/FallbackAds.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/device/DeviceInfo.h"

namespace voxelle {

FallbackAds* FallbackAds::_instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { FallbackAds::_instance = nullptr; }};
}

FallbackAds* FallbackAds::Instance() {
  if (_instance == nullptr) {
    const size_t n = Runtime::HasCurrent() ? FindObjectsOfType<FallbackAds>(true).size() : 0;
    Log::Warning("[FallbackAds] " + std::to_string(n) + " FallbackAds objects in the scene.");
    Log::Warning("[FallbackAds] FallbackAds has not been added to the scene yet.");
  }
  return _instance;
}

void FallbackAds::Awake() {
  options = ShowOptions{};
  _instance = this;
}

void FallbackAds::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void FallbackAds::Start() {
  FallbackVideoNetwork* network = Services().fallbackAds;
  const std::string& gameId = DeviceInfo::IsAndroid() ? gameIdAndroid : gameIdOther;
  if (network) network->Initialize(gameId);
  if (DeviceInfo::IsDebugBuild()) Log::Debug("[" + label + "] registered with game id " + gameId);
  const bool on = network && network->IsInitialized();
  Log::Info("[" + label + "] initialized: " + (on ? "yes" : "no") +
            ", supported: " + (network && network->IsSupported() ? "yes" : "no") +
            ", test mode: " + (network && network->TestMode() ? "on" : "off"));
  options.resultCallback = [this](ShowResult r) { _HandlerCallback(r); };
}

bool FallbackAds::IsReady() const {
  // Readiness is asked of the default placement, as the network reports it.
  FallbackVideoNetwork* network = Services().fallbackAds;
  return network != nullptr && network->IsReady();
}

void FallbackAds::ShowVideoAd() {
  if (!IsReady()) return;
  Services().fallbackAds->Show(PLACEMENT, options.resultCallback);
}

void FallbackAds::_HandlerCallback(ShowResult result) {
  switch (result) {
    case ShowResult::Finished: FallbackShownFinished(); return;
    case ShowResult::Skipped: FallbackShownSkipped(); return;
    case ShowResult::Failed: FallbackShownFailed(); return;
  }
  Log::Warning("[" + label + "] invalid result !");
}

}  // namespace voxelle
