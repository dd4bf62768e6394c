#include "FuzzChecks.h"

#include <string>

#include "game/services/ServiceSettings.h"

namespace voxelle::fuzz {

std::string CheckSettings(Input bytes) {
  std::string error;
  const ServiceSettings s = ServiceSettings::FromJson(std::string(Text(bytes)), &error);
  // A refused file gives the defaults, exactly.
  const ServiceSettings defaults;
  if (!error.empty() && (s.feedbackEndpoint != defaults.feedbackEndpoint || s.storeDesktop != defaults.storeDesktop ||
                         s.analyticsCollector != defaults.analyticsCollector))
    return "a refused settings file changed a setting: " + error;
  // Reading is a function of the text: the same text, the same settings.
  const ServiceSettings again = ServiceSettings::FromJson(std::string(Text(bytes)));
  if (again.feedbackEndpoint != s.feedbackEndpoint || again.testDeviceId != s.testDeviceId ||
      again.standInFill != s.standInFill || again.standInOutcome != s.standInOutcome)
    return "the same settings text read two ways";
  return {};
}

}  // namespace voxelle::fuzz
