#pragma once
// The window and context every floor program opens: the game's kind, GL ES 3
// first and desktop GL 3.3 when ES is refused, as the game falls back.
#include <SDL2/SDL.h>

namespace voxelle::bench {

struct FloorWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool es = true;  // false: the desktop GL 3.3 fallback
};

inline SDL_GLContext TryFloorContext(SDL_Window*& w, bool es, const char* title, int width, int height,
                                     Uint32 flags) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  return w ? SDL_GL_CreateContext(w) : nullptr;
}

// Null context when neither flavour opens (SDL_GetError says why).
inline FloorWindow OpenFloorWindow(const char* title, int width, int height, Uint32 flags) {
  FloorWindow f;
  f.context = TryFloorContext(f.window, true, title, width, height, flags);
  if (!f.context) {
    if (f.window) SDL_DestroyWindow(f.window);
    f.es = false;
    f.context = TryFloorContext(f.window, false, title, width, height, flags);
  }
  return f;
}

}  // namespace voxelle::bench
