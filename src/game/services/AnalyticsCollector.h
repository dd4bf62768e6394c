#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"

namespace voxelle {

// Passes every event to the local sink and also sends them, in batches of
// JSON lines, to an HTTP collector (a setting, off when empty). Only https
// collectors are used; a failed batch is kept for the next one.
class AnalyticsCollector : public AnalyticsService {
 public:
  static constexpr const char* FIELD = "events";
  static constexpr std::size_t kMaxKept = 500;  // older lines go first when the collector stays away

  AnalyticsCollector(AnalyticsService* local, std::string collectorUrl, std::size_t batchSize = 20);

  void CustomEvent(const std::string& name, const AnalyticsParams* params) override;
  // Sends what is waiting (also at pause and quit); nothing while a batch is in flight.
  void Flush();

  bool enabled() const { return enabled_; }
  std::size_t waiting() const { return state_->pending.size(); }

 private:
  AnalyticsService* local_;
  std::string url_;
  std::size_t batchSize_;
  bool enabled_ = false;
  // Shared with a batch in flight, which may be answered after the collector is gone.
  struct State {
    bool inFlight = false;
    std::vector<std::string> pending;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace voxelle
