#include "engine/store/AppPlatform.h"

#include <optional>

namespace voxelle {

namespace {
std::optional<RuntimePlatform> g_override;

constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}
}  // namespace

RuntimePlatform AppPlatform::Current() { return g_override.value_or(BuildPlatform()); }
void AppPlatform::SetForTesting(RuntimePlatform platform) { g_override = platform; }
void AppPlatform::ResetForTesting() { g_override.reset(); }

std::string_view AppPlatform::Name(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
  }
  return "Unknown";
}

}  // namespace voxelle
