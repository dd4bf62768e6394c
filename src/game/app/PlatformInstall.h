#pragma once
#include <filesystem>
#include <memory>

#include "engine/widgets/Clipboard.h"
#include "engine/widgets/FixedFontMetrics.h"
#include "game/app/Platform.h"

namespace voxelle {

class HeadlessScreenCapture;
class Runtime;
class ServicePlatform;
namespace store {
class StandInStore;
}

// The one place the runtime's table of services (engine/core/PlatformServices.h)
// is filled: from the platform the application found and the game's outside
// services, with stand-ins for what a window-less platform lacks (screen
// capture, font, clipboard, the stand-in store). The web client joins the
// frame stages. Going, it empties the table, so nothing the game keeps past
// it can reach a service that is gone.
class PlatformInstall {
 public:
  // `services` may be null (a game without adverts, analytics, sharing and
  // sound). The stand-in store reads its products from `gameData`/store.json.
  PlatformInstall(Runtime& runtime, const Platform& platform, ServicePlatform* services,
                  const std::filesystem::path& gameData);
  ~PlatformInstall();
  PlatformInstall(const PlatformInstall&) = delete;
  PlatformInstall& operator=(const PlatformInstall&) = delete;

 private:
  Runtime& runtime_;
  Platform platform_;
  std::unique_ptr<HeadlessScreenCapture> capture_;
  std::unique_ptr<store::StandInStore> store_;
  FixedFontMetrics font_;
  MemoryClipboard clipboard_;
};

}  // namespace voxelle
