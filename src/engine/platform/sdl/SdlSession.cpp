#include "engine/platform/sdl/SdlSession.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace voxelle {

SdlSession::SdlSession() {
  SDL_SetMainReady();
  if (SDL_Init(0) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("[SdlSession] video: ") + SDL_GetError();
    Log::Error(error_);
    return;
  }
  video_ = true;
}

SdlSession::~SdlSession() { SDL_Quit(); }

void SdlSession::PreferOffscreenWithoutDisplay() {
#ifdef __EMSCRIPTEN__
  return;  // the page's canvas is always there
#endif
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool none = (!display || !*display) && (!wayland || !*wayland);
  if (none && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace voxelle
