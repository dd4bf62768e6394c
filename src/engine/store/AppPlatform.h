#pragma once
#include <optional>
#include <string_view>

#include "engine/core/RuntimePlatform.h"

namespace voxelle {

// The running platform, as the current runtime's table of services holds it
// (runtime.platform().runningPlatform); the build's own without a runtime.
class AppPlatform {
 public:
  static RuntimePlatform Current();
  // The stand-in services may pass for another platform, so its own screens
  // can be seen on the desktop: VOXELLE_PLATFORM = "android", "iphone",
  // "osx" or "linux". Nothing when it is unset or names none of them.
  static std::optional<RuntimePlatform> FromEnvironment();
  static std::optional<RuntimePlatform> Parse(std::string_view name);
  static std::string_view Name(RuntimePlatform platform);
  static bool IsApple(RuntimePlatform platform) {
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer;
  }
};

}  // namespace voxelle
