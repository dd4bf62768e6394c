#pragma once
#include <optional>

#include "engine/core/RuntimePlatform.h"

namespace voxelle {

class AudioDevice;
class Clipboard;
class Font;
class ScreenCapture;
class ShareSheet;
class WebClient;
namespace store {
class IPurchasingService;
}

// What the game runs on, as the application found it: the window program
// gives the real audio device and web client, the tests and tools give
// stand-ins or nothing. Everything named here is owned by the caller and
// outlives the game it is given to. PlatformInstall puts it, with stand-ins
// for what is missing, into the runtime's table of services.
struct Platform {
  AudioDevice* audio = nullptr;       // null: silent
  WebClient* web = nullptr;           // null: no web (links, feedback and package listings do nothing)
  ShareSheet* shareSheet = nullptr;   // null: the desktop's (a copy in the pictures folder)
  ScreenCapture* screenCapture = nullptr;  // the window's renderer; null: a picture of the background colour
  Font* font = nullptr;               // the window's font; null: fixed metrics
  Clipboard* clipboard = nullptr;     // the system's; null: one of the game's own
  store::IPurchasingService* store = nullptr;  // null: the stand-in store of the game data's store.json
  std::optional<RuntimePlatform> runningPlatform;  // null: the build's own
  bool adOverlay = false;             // draw the stand-in networks' adverts over the game
};

}  // namespace voxelle
