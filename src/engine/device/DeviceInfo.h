#pragma once
#include <string>

namespace voxelle {

// Facts about the device and the application the game reports (feedback
// form, advert identifiers chosen by platform).
class DeviceInfo {
 public:
  // The machine's model as the firmware names it, or "Unknown device".
  static std::string DeviceModel();
  // The operating system's name, version and kernel, e.g. "Debian GNU/Linux 12 (Linux 6.1.0)".
  static std::string OperatingSystem();
  // The game's version, set from the build by the application.
  static std::string AppVersion();
  static void SetAppVersion(std::string version);
  // Whether the game runs on Android (identifiers and stores differ there).
  static bool IsAndroid();
  // Whether this is a debug build (some informational lines are logged only then).
  static bool IsDebugBuild();
};

}  // namespace voxelle
