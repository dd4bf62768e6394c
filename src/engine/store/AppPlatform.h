#pragma once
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
  static std::string_view Name(RuntimePlatform platform);
  static bool IsApple(RuntimePlatform platform) {
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer;
  }
};

}  // namespace voxelle
