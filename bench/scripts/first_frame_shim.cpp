// Loaded with LD_PRELOAD by voxelle_proc_timer --first-frame: wraps
// SDL_GL_SwapWindow, and after the first frame has been presented and the
// GL work finished writes the monotonic clock (ns) to the descriptor in
// VOXELLE_FIRST_FRAME_FD; with VOXELLE_FIRST_FRAME_EXIT=1 the process then
// ends at once. The game itself is unchanged.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  using Finish = void (*)();
  static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static bool reported = false;
  if (real) real(window);
  if (reported) return;
  reported = true;
  if (auto finish = reinterpret_cast<Finish>(dlsym(RTLD_DEFAULT, "glFinish"))) finish();
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const char* fd = std::getenv("VOXELLE_FIRST_FRAME_FD");
  if (fd) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    if (n > 0 && write(std::atoi(fd), buf, std::size_t(n)) < 0) {
    }
  }
  const char* quit = std::getenv("VOXELLE_FIRST_FRAME_EXIT");
  if (quit && quit[0] == '1') _exit(0);
}
