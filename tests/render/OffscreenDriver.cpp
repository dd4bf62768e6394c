// Every rendering test draws through SDL's offscreen driver (EGL + Mesa's
// software rasterizer), display or not, so results match CI.
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace {

const bool kOffscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Mesa's drivers keep some allocations until the process ends and are
  // unloaded before the leak check runs, which then cannot name them. Pinned
  // here, the suppressions in lsan.supp can.
  for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();

}  // namespace

// Read by the leak checker of sanitizer builds; ignored otherwise.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" VOXELLE_TEST_DATA_DIR "/render/lsan.supp";
}
