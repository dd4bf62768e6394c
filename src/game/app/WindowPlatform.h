#pragma once
// For the programs that open a window (the game, the render tests and
// benches): what the window gives the game. Only targets that link the SDL
// window include it.
#include "engine/platform/sdl/WindowApp.h"
#include "game/app/Platform.h"

namespace voxelle {

// The window's renderer as the screen capture, its interface font and the
// system clipboard; audio, web and the rest are the caller's to add.
inline Platform WindowPlatform(WindowApp& app) {
  Platform platform;
  platform.screenCapture = &app.renderer();
  platform.font = app.ui().font();
  platform.clipboard = &app.clipboard();
  platform.adOverlay = true;
  return platform;
}

}  // namespace voxelle
