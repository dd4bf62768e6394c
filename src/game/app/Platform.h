#pragma once

namespace voxelle {

class AudioDevice;
class WebClient;

// What the game runs on, as the application found it: the window program
// gives the real audio device and web client, the tests and tools give
// stand-ins or nothing. Everything named here is owned by the caller and
// outlives the game it is given to.
struct Platform {
  AudioDevice* audio = nullptr;  // null: silent
  WebClient* web = nullptr;      // null: no web (links, feedback and package listings do nothing)
  bool adOverlay = false;        // draw the stand-in networks' adverts over the game
};

}  // namespace voxelle
