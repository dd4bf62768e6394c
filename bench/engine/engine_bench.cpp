// Frame-loop and cloning costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/app/HeadlessApp.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Template.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/IconFactory.h"

using namespace voxelle;

namespace {

struct Ticker : Behaviour {
  VOXELLE_COMPONENT(Ticker)
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Linked : Behaviour {
  VOXELLE_COMPONENT(Linked)
  Ref<SceneObject> neighbour;
  float speed = 1;
  void RemapReferences(const CloneMap& map) override { map.Remap(neighbour); }
};

// An empty frame of a scene with 10,000 ticking behaviours.
void BM_FrameWithTickingBehaviours(benchmark::State& state) {
  HeadlessApp app;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) app.scene().CreateObject("t")->AddComponent<Ticker>();
  app.Step();
  for (auto _ : state) app.Step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithTickingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Cloning a level-sized template (2,000 objects, references between them).
void BM_CloneTemplate(benchmark::State& state) {
  HeadlessApp app;
  Template tpl("level");
  SceneObject* previous = nullptr;
  for (int i = 0; i < int(state.range(0)) - 1; ++i) {
    SceneObject* o = tpl.root().CreateChild("block");
    o->transform().SetLocalPosition({float(i % 40), 0, float(i / 40)});
    auto* l = o->AddComponent<Linked>();
    l->neighbour = previous;
    previous = o;
  }
  for (auto _ : state) {
    SceneObject* clone = app.scene().Instantiate(tpl.root(), Vec3::Zero(), Quat::Identity());
    benchmark::DoNotOptimize(clone);
    state.PauseTiming();
    app.scene().Destroy(clone);
    app.scene().FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneTemplate)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Clearing that level again (end-of-frame destruction).
void BM_DestroyLevel(benchmark::State& state) {
  HeadlessApp app;
  Template tpl("level");
  for (int i = 0; i < 1999; ++i) tpl.root().CreateChild("block")->AddComponent<Linked>();
  for (auto _ : state) {
    state.PauseTiming();
    SceneObject* clone = app.scene().Instantiate(tpl.root());
    state.ResumeTiming();
    app.scene().Destroy(clone);
    app.scene().FlushDestroyed();
  }
}
BENCHMARK(BM_DestroyLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

// Painting a button's face at one press depth: the first press of a
// button paints each depth once. Sizes cycle past what the picture cache
// holds, so every call paints (a 280 x 95 face, the main menu's Play).
void BM_PaintPressedButtonFace(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // Pictures are painted when first needed: its pixels ask for it.
    benchmark::DoNotOptimize(IconFactory::RaisedButton(280 + i % 300, 95, 24, 0.5f)->pixels().data());
    ++i;
  }
}
BENCHMARK(BM_PaintPressedButtonFace)->Unit(benchmark::kMicrosecond);
