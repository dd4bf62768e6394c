// The game's frame at 1280×720 against its floor, side by side in one
// window: each iteration draws one frame of the game (the level in play,
// the interface over it, everything the program runs) and then one frame
// of BareBlocks, the same blocks in one instanced call with the same
// shaders and shadow setting (and the level's water in one more). Target: the game costs at most 1.5× the bare
// frame. Vsync is switched off for both so neither waits for the display.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "BareBlocks.h"
#include "BenchLevels.h"
#include "GameRig.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/render/Gl.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/QualitySettings.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

using Clock = std::chrono::steady_clock;

const BenchWorlds& Worlds() {
  static const BenchWorlds w = [] {
    BenchWorlds b = LoadBenchWorlds();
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

// args: level (0 the largest of the data, 1 the stress level), shadows (0 off, 1 soft).
void BM_FrameAgainstBare(benchmark::State& state) {
  const BenchLevel& level = state.range(0) == 0 ? Worlds().largest : Worlds().stress;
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
  GameRig rig(app.runtime(), Worlds().worlds, {.interface = true, .adOverlay = true});
  app.Step();
  QualitySettings::SetShadows(shadows ? ShadowQuality::All : ShadowQuality::Disable);
  if (!GameRig::Enter(level.name)) return state.SkipWithError("the level did not start");
  for (int i = 0; i < 600 && !rig.ReadyForInput(); ++i) app.Step();
  app.Run(30);  // the title card and the camera settle
  BlockScene blocks = FromGame(app.runtime());
  blocks.shadowMode = shadows ? 2 : 0;
  BareBlocks bare;
  std::string error;
  if (!bare.Init(app.window().flavour(), blocks, error)) return state.SkipWithError(error.c_str());
  glFinish();
  double gameSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    app.Step();
    glFinish();  // a frame counts once the rasterizer is done with it
    const auto t1 = Clock::now();
    bare.Draw();
    app.window().Swap();
    glFinish();
    const auto t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    gameSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["bare_ms"] = bareSeconds * 1e3 / double(state.iterations());
  state.counters["blocks"] = double(bare.blockCount());
  state.counters["see_through"] = double(bare.clearCount());
  const auto& stats = app.renderer().stats();
  state.counters["draw_calls"] = double(stats.drawCalls);
  state.counters["instanced"] = double(stats.instancedObjects);
  state.counters["one_by_one"] = double(stats.individualObjects);
  state.counters["ratio"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
  state.SetLabel(level.name + " " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_FrameAgainstBare)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"stress", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

}  // namespace
