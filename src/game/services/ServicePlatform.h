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
// and published in one go by the application. Create it after the runtime
// (which clears the published services) and destroy it before; it leaves
// the runtime's frame stages when it goes.
class ServicePlatform {
 public:
  // `audio` is the real device when the machine has one; else effects are silent.
  ServicePlatform(Runtime& runtime, const ServiceSettings& settings, AudioDevice* audio = nullptr);
  ~ServicePlatform();
  ServicePlatform(const ServicePlatform&) = delete;
  ServicePlatform& operator=(const ServicePlatform&) = delete;

  StandInRewardedNetwork primary;
  StandInFallbackNetwork fallback;
  MainThreadDispatcher dispatcher;
  DesktopShareSheet shareSheet;
  SilentAudio silentAudio;

 private:
  Runtime& runtime_;
  std::unique_ptr<JsonLinesAnalytics> file_;
  std::unique_ptr<AnalyticsCollector> collector_;
};

}  // namespace voxelle
