#include "game/app/PlatformInstall.h"

#include "engine/core/Runtime.h"
#include "engine/view/HeadlessScreenCapture.h"
#include "engine/web/WebClient.h"
#include "game/services/ServicePlatform.h"

namespace voxelle {

PlatformInstall::PlatformInstall(Runtime& runtime, const Platform& platform, ServicePlatform* services)
    : runtime_(runtime), platform_(platform) {
  PlatformServices& table = runtime.platform();
  table = {};
  table.web = platform.web;
  if (platform.web) runtime.AddStage(platform.web);
  if (platform.screenCapture == nullptr) capture_ = std::make_unique<HeadlessScreenCapture>(runtime);
  table.screenCapture = platform.screenCapture ? platform.screenCapture : capture_.get();
  table.font = platform.font ? platform.font : &font_;
  table.clipboard = platform.clipboard ? platform.clipboard : &clipboard_;
  if (services == nullptr) return;
  table.audio = platform.audio ? platform.audio : &services->silentAudio;
  table.analytics = services->analytics();
  table.primaryAds = &services->primary;
  table.fallbackAds = &services->fallback;
  table.shareSheet = platform.shareSheet ? platform.shareSheet : &services->shareSheet;
  table.dispatcher = &services->dispatcher;
}

PlatformInstall::~PlatformInstall() {
  if (platform_.web) runtime_.RemoveStage(platform_.web);
  runtime_.platform() = {};
}

}  // namespace voxelle
