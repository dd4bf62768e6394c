// The game's frame at 1280×720 against its floor, side by side in one
// window: each iteration draws one frame of the game (the level in play,
// the interface over it, everything the program runs), then one frame of
// the true floor (a plain 12-triangle cube for every block the game draws,
// one instanced call, with the same view, light and shader, and the shadow
// pass over the same cubes when shadows are on), then one frame of
// BareBlocks (the game's own block mesh instanced, plus the level's water),
// the comparison of the first pass. `ratio` = game ÷ floor; target 1.5×,
// 2× on the 10,000-block level. Vsync is switched off so nothing waits for
// the display. `cpu_ratio` is the same comparison in the process's CPU
// time (the rasterizer's threads included), which a loaded machine moves
// far less than wall time: the steadier figure when parts are compared.
// `main_ms` / `floor_main_ms` are the main thread's share alone, the
// serial part no rasterizer thread can take.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "BareBlocks.h"
#include "BenchLevels.h"
#include "GameRig.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/WindowApp.h"
#include "game/app/WindowPlatform.h"
#include "engine/render/Gl.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/QualitySettings.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the whole process, the rasterizer's threads included: on a
// shared machine the work a frame takes moves less with the load than its
// wall time does.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double ProcessSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
// The calling thread alone: the game, the GL calls and the rasterizer's
// vertex work and triangle set-up, which no other thread takes over.
double MainThreadSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

const BenchWorlds& Worlds() {
  static const BenchWorlds w = [] {
    BenchWorlds b = LoadBenchWorlds(2000, 10000);
    if (!b.stressError.empty()) std::fprintf(stderr, "stress level: %s\n", b.stressError.c_str());
    return b;
  }();
  return w;
}

BlockScene FromGame(Runtime& rt) {
  BlockScene s;
  if (const Camera* cam = Camera::main()) s.eye = cam->transform().position();
  std::vector<const SceneObject*> roots;
  for (const auto& root : rt.scene().roots()) roots.push_back(root.get());
  CollectBlocks(roots, s);
  const Camera* cam = Camera::main();
  if (cam) {
    s.viewProj = cam->projectionMatrix() * cam->viewMatrix();
    s.background = cam->backgroundColor;
    s.fogStart = cam->farClipPlane * 0.08f;
  }
  if (const Light* sun = Light::sun()) {
    s.sunRotation = sun->transform().rotation();
    s.toSun = -sun->transform().forward();
    s.sunColor = sun->color * sun->intensity;
    s.skyColor = sun->ambientSky * sun->ambientIntensity;
    s.groundColor = sun->ambientGround * sun->ambientIntensity;
    s.shadowStrength = sun->shadowStrength;
  }
  s.shadowMapSize = QualitySettings::shadowMapSize();
  s.width = rt.screen().width;
  s.height = rt.screen().height;
  return s;
}

// args: level (0 the largest of the data, 1 the stress level, 2 the
// 10,000-block one), shadows (0 off, 1 soft).
void BM_FrameAgainstFloor(benchmark::State& state) {
  const BenchLevel& level = state.range(0) == 0 ? Worlds().largest : state.range(0) == 1 ? Worlds().stress : Worlds().huge;
  const bool shadows = state.range(1) != 0;
  if (level.name.empty()) return state.SkipWithError("no level in the data yet");
  ScratchDir dir;
  WindowOptions o;
  o.size = {1280, 720};
  o.runtime.dataDir = dir.path;
  o.fixedFrameTime = 1.f / 60.f;  // flat out, as a screenshot run
  WindowApp app(o);
  if (!app.ok()) return state.SkipWithError(app.error().c_str());
  SDL_GL_SetSwapInterval(0);
  GameRig rig(app.runtime(), Worlds().worlds, {.interface = true, .platform = WindowPlatform(app)});
  app.Step();
  QualitySettings::SetShadows(shadows ? ShadowQuality::All : ShadowQuality::Disable);
  if (!GameRig::Enter(level.name)) return state.SkipWithError("the level did not start");
  for (int i = 0; i < 600 && !rig.ReadyForInput(); ++i) app.Step();
  app.Run(30);  // the title card and the camera settle
  BlockScene blocks = FromGame(app.runtime());
  blocks.shadowMode = shadows ? 2 : 0;
  BareBlocks bare, floor;
  std::string error;
  if (!bare.Init(app.window().flavour(), blocks, error) ||
      !floor.Init(app.window().flavour(), TrueFloorOf(blocks), error))
    return state.SkipWithError(error.c_str());
  glFinish();
  double gameSeconds = 0, floorSeconds = 0, bareSeconds = 0, gameCpu = 0, floorCpu = 0, gameMain = 0, floorMain = 0;
  auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
  for (auto _ : state) {
    auto t = Clock::now();
    double cpu = ProcessSeconds(), main = MainThreadSeconds();
    app.Step();
    glFinish();  // a frame counts once the rasterizer is done with it
    const double game = since(t);
    gameCpu += ProcessSeconds() - cpu;
    gameMain += MainThreadSeconds() - main;
    t = Clock::now();
    cpu = ProcessSeconds();
    main = MainThreadSeconds();
    floor.Draw();
    app.window().Swap();
    glFinish();
    floorSeconds += since(t);
    floorCpu += ProcessSeconds() - cpu;
    floorMain += MainThreadSeconds() - main;
    t = Clock::now();
    bare.Draw();
    app.window().Swap();
    glFinish();
    bareSeconds += since(t);
    state.SetIterationTime(game);
    gameSeconds += game;
  }
  state.counters["floor_ms"] = floorSeconds * 1e3 / double(state.iterations());
  state.counters["bare_ms"] = bareSeconds * 1e3 / double(state.iterations());
  state.counters["ratio_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
  state.counters["blocks"] = double(bare.blockCount());
  state.counters["see_through"] = double(bare.clearCount());
  const auto& stats = app.renderer().stats();
  state.counters["draw_calls"] = double(stats.drawCalls);
  state.counters["instanced"] = double(stats.instancedObjects);
  state.counters["one_by_one"] = double(stats.individualObjects);
  state.counters["ratio"] = floorSeconds > 0 ? gameSeconds / floorSeconds : 0;
  state.counters["cpu_ms"] = gameCpu * 1e3 / double(state.iterations());
  state.counters["floor_cpu_ms"] = floorCpu * 1e3 / double(state.iterations());
  state.counters["cpu_ratio"] = floorCpu > 0 ? gameCpu / floorCpu : 0;
  state.counters["main_ms"] = gameMain * 1e3 / double(state.iterations());
  state.counters["floor_main_ms"] = floorMain * 1e3 / double(state.iterations());
  state.SetLabel(level.name + " " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_FrameAgainstFloor)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"stress", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

}  // namespace
