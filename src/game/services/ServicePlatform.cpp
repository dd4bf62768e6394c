#include "game/services/ServicePlatform.h"

#include "engine/core/Runtime.h"

namespace voxelle {

ServicePlatform::ServicePlatform(Runtime& runtime, const ServiceSettings& settings)
    : runtime_(runtime) {
  primary.fill = fallback.fill = settings.standInFill;
  primary.outcome = fallback.outcome = settings.standInOutcome;
  file_ = std::make_unique<JsonLinesAnalytics>(runtime.files().dataDir() / JsonLinesAnalytics::kFileName);
  collector_ = std::make_unique<AnalyticsCollector>(file_.get(), settings.analyticsCollector);
  runtime.AddStage(&dispatcher);
  runtime.AddStage(&primary);
  runtime.AddStage(&fallback);
}

ServicePlatform::~ServicePlatform() {
  collector_->Flush();
  runtime_.RemoveStage(&dispatcher);
  runtime_.RemoveStage(&primary);
  runtime_.RemoveStage(&fallback);
}

}  // namespace voxelle
