#include "FuzzChecks.h"

#include <string>

#include "game/services/ServiceSettings.h"

namespace voxelle::fuzz {

std::string CheckSettings(Input bytes) {
  std::string error;
  const ServiceSettings s = ServiceSettings::FromJson(std::string(Text(bytes)), &error);
  // A file that is no JSON object gives the defaults, exactly.
  const ServiceSettings defaults;
  if (error == "not a JSON object" && (s.feedbackEndpoint != defaults.feedbackEndpoint || s.storeDesktop != defaults.storeDesktop ||
                         s.analyticsCollector != defaults.analyticsCollector))
    return "a refused settings file changed a setting: " + error;
  // Reading is a function of the text: the same text, the same settings.
  const ServiceSettings again = ServiceSettings::FromJson(std::string(Text(bytes)));
  if (again.feedbackEndpoint != s.feedbackEndpoint || again.testDeviceId != s.testDeviceId ||
      again.standInFill != s.standInFill || again.standInOutcome != s.standInOutcome)
    return "the same settings text read two ways";
  if (!s.packageServer.empty() && !ServiceSettings::IsPackageServer(s.packageServer))
    return "a package server address taken that the check refuses: " + s.packageServer;
  return {};
}

}  // namespace voxelle::fuzz
