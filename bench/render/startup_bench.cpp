// Start-up to the first frame on screen, in process, against its floor: a
// bare program that opens the same kind of window and GL context and
// presents one cleared frame. The whole process (loading, linking, the
// program's own start) is timed by bench/scripts/startup.sh.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchLevels.h"
#include "GameRig.h"
#include "engine/platform/sdl/SdlSession.h"
#include "engine/platform/sdl/WindowApp.h"
#include "game/app/WindowPlatform.h"
#include "engine/render/Gl.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The game: window and renderer, the level files read, the whole scene
// built and its first frame drawn (the main menu on a first launch).
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ScratchDir dir;
    WindowOptions o;
    o.runtime.dataDir = dir.path;
    WindowApp app(o);
    if (!app.ok()) return state.SkipWithError(app.error().c_str());
    BenchWorlds worlds = LoadBenchWorlds();
    GameRig rig(app.runtime(), std::move(worlds.worlds), {.interface = true, .platform = WindowPlatform(app)});
    app.Step();
    glFinish();
    state.SetIterationTime(Since(t0));  // tearing down is not part of the start
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The floor: SDL's video, a GL ES 3 window of the same size, one frame.
void BM_Reference_BareFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = Clock::now();
    SdlSession::PreferOffscreenWithoutDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!c) return state.SkipWithError(SDL_GetError());
    glClearColor(0.2f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    glFinish();
    state.SetIterationTime(Since(t0));
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}
BENCHMARK(BM_Reference_BareFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
