#pragma once

namespace voxelle {

// The platform the game runs on, as the store and the shop ask for it.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, OSXPlayer };

// The platform this build was made for.
constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace voxelle
