#pragma once
#include <memory>

#include "engine/ads/StandInFallbackNetwork.h"
#include "engine/ads/StandInRewardedNetwork.h"
#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/audio/SilentAudio.h"
#include "engine/share/DesktopShareSheet.h"
#include "engine/share/MainThreadDispatcher.h"
#include "game/services/AnalyticsCollector.h"
#include "game/services/ServiceSettings.h"

namespace voxelle {

class Runtime;

// The platform services of the adverts, analytics, sharing and audio, made
// in one go for the game (PlatformInstall puts them in the runtime's
// table). Create it after the runtime and destroy it before; it leaves the
// runtime's frame stages when it goes.
class ServicePlatform {
 public:
  ServicePlatform(Runtime& runtime, const ServiceSettings& settings);
  ~ServicePlatform();
  ServicePlatform(const ServicePlatform&) = delete;
  ServicePlatform& operator=(const ServicePlatform&) = delete;

  StandInRewardedNetwork primary;
  StandInFallbackNetwork fallback;
  MainThreadDispatcher dispatcher;
  DesktopShareSheet shareSheet;
  SilentAudio silentAudio;
  // The analytics the game sends to: the local file, and the collector when one is set.
  AnalyticsService* analytics() { return collector_.get(); }

 private:
  Runtime& runtime_;
  std::unique_ptr<JsonLinesAnalytics> file_;
  std::unique_ptr<AnalyticsCollector> collector_;
};

}  // namespace voxelle
