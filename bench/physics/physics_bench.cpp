// Ray casts and the contact step in a level of 2,000 box colliders.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

using namespace voxelle;

namespace {

// A 50 × 40 floor with a second layer here and there, holes, and a trigger
// (water, coins) every few cells: 2,000 box colliders in all.
struct Level {
  HeadlessApp app;
  std::vector<BoxCollider*> blocks;
  BoxCollider* cube = nullptr;

  Level() {
    for (int z = 0; z < 40; ++z)
      for (int x = 0; x < 50; ++x) {
        const int i = z * 50 + x;
        const bool raised = i % 9 == 0;
        SceneObject* o = app.scene().CreateObject("block");
        o->transform().SetPosition({float(x), raised ? 1.f : 0.f, float(z)});
        auto* c = o->AddComponent<BoxCollider>();
        c->SetIsTrigger(i % 13 == 0);
        blocks.push_back(c);
      }
    SceneObject* player = app.scene().CreateObject("player");
    player->transform().SetPosition({0.5f, 1, 0.5f});
    cube = player->AddComponent<BoxCollider>();
    cube->SetSize(Vec3::One() * 0.8f);
    player->AddComponent<Body>();
    app.Step();
  }
  Physics& physics() { return app.runtime().physics(); }
};

std::vector<Ray> RandomRays(int n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-5, 55), height(0.5f, 6), dir(-1, 1);
  std::vector<Ray> rays;
  for (int i = 0; i < n; ++i)
    rays.emplace_back(Vec3{across(rng), height(rng), across(rng)}, Vec3{dir(rng), dir(rng) - 0.3f, dir(rng)});
  return rays;
}

// Rays from anywhere above the level in any direction, most of them down.
void BM_RaycastAmong2000Boxes(benchmark::State& state) {
  Level level;
  const auto rays = RandomRays(1024);
  std::size_t i = 0, hits = 0;
  RayHit hit;
  for (auto _ : state) {
    hits += level.physics().Raycast(rays[i++ & 1023], hit, 1000) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastAmong2000Boxes)->Unit(benchmark::kMicrosecond);

// The player's five probes, 1000-unit downward one included, as a roll ends.
void BM_PlayerProbes(benchmark::State& state) {
  Level level;
  const Vec3 c{10, 1, 10};
  const Vec3 dirs[5] = {Vec3::Right(), Vec3::Down(), Vec3::Forward(), Vec3::Back(), Vec3::Left()};
  RayHit hit;
  for (auto _ : state)
    for (const Vec3& d : dirs) {
      level.physics().Raycast(c + d * 0.45f, d, d.y < 0 ? 1000.f : 0.9f, hit,
                              d.y < 0 ? TriggerMode::Collide : TriggerMode::Ignore);
      benchmark::DoNotOptimize(hit);
    }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_PlayerProbes)->Unit(benchmark::kMicrosecond);

// The first ray after something moved pays for a look over every collider.
void BM_RaycastAfterAMove(benchmark::State& state) {
  Level level;
  const auto rays = RandomRays(1024);
  std::size_t i = 0;
  RayHit hit;
  float y = 1;
  for (auto _ : state) {
    y = y > 3 ? 1 : y + 0.01f;
    level.cube->transform().SetPosition({0.5f, y, 0.5f});
    level.physics().Raycast(rays[i++ & 1023], hit, 1000);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastAfterAMove)->Unit(benchmark::kMicrosecond);

// One contact step with the body rolling across the level, through coins and water.
void BM_ContactStepOneBody(benchmark::State& state) {
  Level level;
  float x = 0.5f;
  for (auto _ : state) {
    x = x > 48 ? 0.5f : x + 0.05f;
    level.cube->transform().SetPosition({x, 1, 10.5f});
    level.physics().Step();
  }
}
BENCHMARK(BM_ContactStepOneBody)->Unit(benchmark::kMicrosecond);

}  // namespace
