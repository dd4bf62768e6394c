#pragma once
#include <string>
#include <vector>

#include "engine/core/RuntimePlatform.h"

namespace voxelle {

class AnalyticsService;
class AudioDevice;
class Clipboard;
class FallbackVideoNetwork;
class Font;
class MainThreadDispatcher;
class RewardedVideoNetwork;
class ScreenCapture;
class ShareSheet;
class Tweener;
class WebClient;
namespace store {
class IPurchasingService;
}

// Every engine service the game reaches beneath its own classes, in one
// table. The runtime owns the table, so a new runtime starts with none of
// the last one's; the game's assembly fills it (game/app/PlatformInstall)
// and empties it again before the runtime goes. The table owns none of the
// services. A null entry means the game goes without: no request is sent,
// no sound plays, no advert shows.
struct PlatformServices {
  WebClient* web = nullptr;  // social links, the feedback form, package listings
  AudioDevice* audio = nullptr;
  AnalyticsService* analytics = nullptr;
  RewardedVideoNetwork* primaryAds = nullptr;
  FallbackVideoNetwork* fallbackAds = nullptr;
  ShareSheet* shareSheet = nullptr;
  MainThreadDispatcher* dispatcher = nullptr;  // for actions posted from other threads
  ScreenCapture* screenCapture = nullptr;      // what is on screen at the end of a frame
  Font* font = nullptr;                        // null: text is measured with fixed stand-in metrics
  Clipboard* clipboard = nullptr;              // what Ctrl+V pastes into a text field
  store::IPurchasingService* store = nullptr;  // in-app purchases; null: buying fails as "not initialized"
  // The platform the store and the shop behave for; a stand-in may pass for another.
  RuntimePlatform runningPlatform = BuildPlatform();
  // The scene's tween service, made on first use (Tweener::Current); being
  // the scene's own, it is no platform entry that can be missing.
  Tweener* tweener = nullptr;

  // The names of the entries that are null, in table order.
  std::vector<std::string> Missing() const {
    std::vector<std::string> missing;
    const auto check = [&missing](const void* entry, const char* name) {
      if (entry == nullptr) missing.emplace_back(name);
    };
    check(web, "web");
    check(audio, "audio");
    check(analytics, "analytics");
    check(primaryAds, "primaryAds");
    check(fallbackAds, "fallbackAds");
    check(shareSheet, "shareSheet");
    check(dispatcher, "dispatcher");
    check(screenCapture, "screenCapture");
    check(font, "font");
    check(clipboard, "clipboard");
    check(store, "store");
    return missing;
  }
};

}  // namespace voxelle
