// Every rendering test draws through SDL's offscreen driver (EGL + Mesa's
// software rasterizer), display or not, so results match CI.
#include <cstdlib>

namespace {
const bool kOffscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return true;
}();
}  // namespace
