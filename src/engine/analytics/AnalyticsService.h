#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace voxelle {

// One value of an analytics event: text, 32-bit integer or 32-bit float.
using AnalyticsValue = std::variant<std::string, std::int32_t, float>;
// The parameters of an event, kept in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The platform's analytics service: it accepts named custom events with an
// optional map of values. Sending never fails the game.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // `params` is null for an event sent without a map.
  virtual void CustomEvent(const std::string& name, const AnalyticsParams* params) = 0;

  // The service the game uses; set by the application, may be null.
};

// One event as a single JSON object on one line (no trailing newline).
std::string AnalyticsEventJson(const std::string& name, const AnalyticsParams* params, double timeSeconds);

}  // namespace voxelle
