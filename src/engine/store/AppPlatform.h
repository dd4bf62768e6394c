#pragma once
#include <optional>
#include <string_view>

namespace voxelle {

// The platform the game runs on, as the store and the shop ask for it.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, OSXPlayer };

class AppPlatform {
 public:
  // The build's own platform unless a test has chosen another.
  static RuntimePlatform Current();
  static void SetForTesting(RuntimePlatform platform);
  static void ResetForTesting();
  // The stand-in services may pass for another platform, so its own screens
  // can be seen on the desktop: VOXELLE_PLATFORM = "android", "iphone",
  // "osx" or "linux". Anything else is ignored; returns whether it was taken.
  static bool ClaimFromEnvironment();
  static std::optional<RuntimePlatform> Parse(std::string_view name);
  static std::string_view Name(RuntimePlatform platform);
  static bool IsApple(RuntimePlatform platform) {
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer;
  }
};

}  // namespace voxelle
