#include "engine/store/AppPlatform.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Runtime.h"

namespace voxelle {

RuntimePlatform AppPlatform::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().platform().runningPlatform : BuildPlatform();
}

std::optional<RuntimePlatform> AppPlatform::Parse(std::string_view name) {
  if (name == "android") return RuntimePlatform::Android;
  if (name == "iphone") return RuntimePlatform::IPhonePlayer;
  if (name == "osx") return RuntimePlatform::OSXPlayer;
  if (name == "linux") return RuntimePlatform::LinuxPlayer;
  return std::nullopt;
}

std::optional<RuntimePlatform> AppPlatform::FromEnvironment() {
  const char* value = std::getenv("VOXELLE_PLATFORM");
  return value ? Parse(value) : std::nullopt;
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
