// Frame time of the engine's renderer on static blocks at 1280×720, and the
// time from start-up to the first frame on screen. Run beside
// bare_instanced_bench, which draws the same blocks with the same shading
// in one instanced call and nothing else.
#include <benchmark/benchmark.h>

#include "BlockField.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/render/Gl.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/QualitySettings.h"
#include "engine/view/VoxelMesher.h"
#include "game/scene/DemoScene.h"

using namespace voxelle;

namespace {

WindowOptions BenchWindow(int w, int h) {
  WindowOptions o;
  o.size = {w, h};
  o.hidden = true;
  o.fixedFrameTime = 1.f / 60.f;
  o.runtime.persistentPrefs = false;
  return o;
}

std::shared_ptr<RenderMesh> PlainCube() {
  VoxelGrid g(1, 1, 1);
  g.Set(0, 0, 0, Rgba::FromHex(0x8CCB5E));
  return VoxelMesher::Build(g, {1.f, {0.5f, 0.f, 0.5f}, 0.f});
}

// args: block count, shadows (0 off, 1 soft).
void BM_EngineFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  WindowApp app(BenchWindow(1280, 720));
  if (!app.ok()) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  QualitySettings::SetShadows(state.range(1) ? ShadowQuality::All : ShadowQuality::Disable);
  SceneObject* cam = app.scene().CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->fieldOfView = 45;
  cam->transform().SetPosition(bench::FieldCameraPosition(count));
  cam->transform().LookAt(bench::FieldCentre(count));
  SceneObject* sun = app.scene().CreateObject("sun");
  sun->transform().SetEulerAngles({50, 150, 0});
  sun->AddComponent<Light>();
  auto mesh = PlainCube();
  auto mat = std::make_shared<Material>(ShaderKind::Lit);
  for (const Vec3 p : bench::BlockPositions(count)) {
    SceneObject* b = app.scene().CreateObject("block");
    b->transform().SetPosition(p);
    b->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = b->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(mat);
    r->isStatic = true;
  }
  app.Step();
  glFinish();
  for (auto _ : state) {
    app.Step();
    glFinish();  // the frame counts once the rasterizer is done with it
  }
  state.counters["drawCalls"] = app.renderer().stats().drawCalls;
}
BENCHMARK(BM_EngineFrame)
    ->ArgsProduct({{1000, 3000}, {0, 1}})
    ->ArgNames({"blocks", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the demo level's first frame finished on screen.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    WindowApp app(BenchWindow(540, 960));
    if (!app.ok()) {
      state.SkipWithError(app.error().c_str());
      return;
    }
    DemoScene::Build(app.scene(), {});
    app.Step();
    glFinish();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
