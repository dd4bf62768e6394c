#include "game/services/ServicePlatform.h"

#include "engine/core/Runtime.h"

namespace voxelle {

ServicePlatform::ServicePlatform(Runtime& runtime, const ServiceSettings& settings, AudioDevice* audio)
    : runtime_(runtime) {
  primary.fill = fallback.fill = settings.standInFill;
  primary.outcome = fallback.outcome = settings.standInOutcome;
  file_ = std::make_unique<JsonLinesAnalytics>(runtime.files().dataDir() / JsonLinesAnalytics::kFileName);
  collector_ = std::make_unique<AnalyticsCollector>(file_.get(), settings.analyticsCollector);
  RewardedVideoNetwork::SetCurrent(&primary);
  FallbackVideoNetwork::SetCurrent(&fallback);
  AnalyticsService::SetCurrent(collector_.get());
  ShareSheet::SetCurrent(&shareSheet);
  AudioDevice::SetCurrent(audio ? audio : &silentAudio);
  runtime.AddStage(&dispatcher);
  runtime.AddStage(&primary);
  runtime.AddStage(&fallback);
}

ServicePlatform::~ServicePlatform() {
  collector_->Flush();
  runtime_.RemoveStage(&dispatcher);
  runtime_.RemoveStage(&primary);
  runtime_.RemoveStage(&fallback);
  if (RewardedVideoNetwork::Current() == &primary) RewardedVideoNetwork::SetCurrent(nullptr);
  if (FallbackVideoNetwork::Current() == &fallback) FallbackVideoNetwork::SetCurrent(nullptr);
  if (AnalyticsService::Current() == collector_.get()) AnalyticsService::SetCurrent(nullptr);
  if (ShareSheet::Current() == &shareSheet) ShareSheet::SetCurrent(nullptr);
  if (AudioDevice::Current() == &silentAudio) AudioDevice::SetCurrent(nullptr);
}

}  // namespace voxelle
