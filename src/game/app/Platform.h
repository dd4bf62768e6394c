#pragma once

namespace voxelle {

class AudioDevice;
class ShareSheet;
class WebClient;

// What the game runs on, as the application found it: the window program
// gives the real audio device and web client, the tests and tools give
// stand-ins or nothing. Everything named here is owned by the caller and
// outlives the game it is given to. PlatformInstall puts it, with stand-ins
// for what is missing, into the runtime's table of services.
struct Platform {
  AudioDevice* audio = nullptr;       // null: silent
  WebClient* web = nullptr;           // null: no web (links, feedback and package listings do nothing)
  ShareSheet* shareSheet = nullptr;   // null: the desktop's (a copy in the pictures folder)
  bool adOverlay = false;             // draw the stand-in networks' adverts over the game
};

}  // namespace voxelle
