#include "engine/store/AppPlatform.h"

#include <cstdlib>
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

std::optional<RuntimePlatform> AppPlatform::Parse(std::string_view name) {
  if (name == "android") return RuntimePlatform::Android;
  if (name == "iphone") return RuntimePlatform::IPhonePlayer;
  if (name == "osx") return RuntimePlatform::OSXPlayer;
  if (name == "linux") return RuntimePlatform::LinuxPlayer;
  return std::nullopt;
}

bool AppPlatform::ClaimFromEnvironment() {
  const char* value = std::getenv("VOXELLE_PLATFORM");
  if (value == nullptr) return false;
  const auto platform = Parse(value);
  if (platform) g_override = *platform;
  return platform.has_value();
}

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
