#include "engine/ads/FallbackVideoNetwork.h"
#include "engine/ads/RewardedVideoNetwork.h"
#include "engine/core/StaticState.h"

namespace voxelle {

namespace {
RewardedVideoNetwork* g_primary = nullptr;
FallbackVideoNetwork* g_fallback = nullptr;
StaticState::Registrar g_reset{[] {
  g_primary = nullptr;
  g_fallback = nullptr;
}};
}  // namespace

RewardedVideoNetwork* RewardedVideoNetwork::Current() { return g_primary; }
void RewardedVideoNetwork::SetCurrent(RewardedVideoNetwork* network) { g_primary = network; }
FallbackVideoNetwork* FallbackVideoNetwork::Current() { return g_fallback; }
void FallbackVideoNetwork::SetCurrent(FallbackVideoNetwork* network) { g_fallback = network; }

}  // namespace voxelle
