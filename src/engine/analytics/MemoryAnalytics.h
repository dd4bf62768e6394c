#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"

namespace voxelle {

// Keeps the events in memory: headless runs and tests read them back.
class MemoryAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::optional<AnalyticsParams> params;  // empty: sent without a map
  };
  void CustomEvent(const std::string& name, const AnalyticsParams* params) override {
    events.push_back({name, params ? std::optional<AnalyticsParams>(*params) : std::nullopt});
  }
  std::vector<Event> events;
};

}  // namespace voxelle
