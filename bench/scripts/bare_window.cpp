// The floor for start-up to the first frame: a bare program that opens the
// same kind of window and GL ES 3 context as the game (falling back to
// desktop GL 3.3 the same way), clears and presents one frame, and quits.
#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>

#include "FloorWindow.h"

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  const voxelle::bench::FloorWindow f = voxelle::bench::OpenFloorWindow(
      "bare", 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!f.context) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0.19f, 0.22f, 0.29f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(f.window);
  SDL_GL_DeleteContext(f.context);
  SDL_DestroyWindow(f.window);
  SDL_Quit();
  return 0;
}
