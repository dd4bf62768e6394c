#include "game/app/PlatformInstall.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/StandInStore.h"
#include "engine/view/HeadlessScreenCapture.h"
#include "engine/web/WebClient.h"
#include "game/services/ServicePlatform.h"

namespace voxelle {

namespace {

// The products of data/store.json, with the VOXELLE_STORE_* developer settings.
std::unique_ptr<store::StandInStore> StandInStore(const std::filesystem::path& gameData) {
  std::vector<store::StoreCatalogueEntry> products;
  // A catalogue that cannot be read is not fatal: the exception ends here, the list stays empty
  // and the store is still made.
  try {
    products = store::StandInStore::LoadCatalogue(gameData / "store.json");
  } catch (const std::exception& e) {
    Log::Error(std::string("[PlatformInstall] ") + e.what() + "; the store offers nothing");
  }
  return std::make_unique<store::StandInStore>(std::move(products), store::StandInStore::SettingsFromEnvironment());
}

}  // namespace

PlatformInstall::PlatformInstall(Runtime& runtime, const Platform& platform, ServicePlatform* services,
                                 const std::filesystem::path& gameData)
    : runtime_(runtime), platform_(platform) {
  PlatformServices& table = runtime.platform();
  // This clears the tweener entry too, so a tween service has to enter itself after this point.
  table = {};
  table.web = platform.web;
  if (platform.web) runtime.AddStage(platform.web);
  if (platform.screenCapture == nullptr) capture_ = std::make_unique<HeadlessScreenCapture>(runtime);
  table.screenCapture = platform.screenCapture ? platform.screenCapture : capture_.get();
  table.font = platform.font ? platform.font : &font_;
  table.clipboard = platform.clipboard ? platform.clipboard : &clipboard_;
  if (platform.store == nullptr) store_ = StandInStore(gameData);
  table.store = platform.store ? platform.store : store_.get();
  table.runningPlatform = platform.runningPlatform.value_or(BuildPlatform());
  // Without services the entries below keep their defaults, even if the platform names an audio
  // device or a share sheet.
  if (services == nullptr) return;
  table.audio = platform.audio ? platform.audio : &services->silentAudio;
  table.analytics = services->analytics();
  table.primaryAds = &services->primary;
  table.fallbackAds = &services->fallback;
  table.shareSheet = platform.shareSheet ? platform.shareSheet : &services->shareSheet;
  table.dispatcher = &services->dispatcher;
}

// The tween service is the scene's own and goes with it, later.
PlatformInstall::~PlatformInstall() {
  // The stage goes first, through the kept copy of the platform, so the client removed is the one
  // that was added.
  if (platform_.web) runtime_.RemoveStage(platform_.web);
  PlatformServices& table = runtime_.platform();
  Tweener* const tweener = table.tweener;
  table = {};
  table.tweener = tweener;
}

}  // namespace voxelle
