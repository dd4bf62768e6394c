// The game without a window, as a player and a level designer feel it:
// the logic, physics and interface work of one frame, entering a level,
// start-up to a level ready for input, and how many frames a second the
// headless simulation runs. Each on the largest level of the game's data
// (picked at run time) and on the generated stress level.
//
// BM_Reference_Calibration is a fixed piece of arithmetic run in the same
// process: dividing a figure by it gives a number that holds on a loaded
// or slower machine (bench/README.md).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchLevels.h"
#include "GameRig.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Template.h"
#include "engine/web/CurlWebClient.h"
#include "game/app/GameAssembly.h"
#include "game/devtools/Autoplay.h"
#include "game/catalogue/LevelManager.h"
#include "game/save/DataManager.h"
#include "game/ui/UIManager.h"
#include "game/worldmap/LevelButton.h"
#include "game/worldmap/WorldMapFlow.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

const BenchWorlds& Worlds() {
  static const BenchWorlds w = [] {
    BenchWorlds b = LoadBenchWorlds();
    if (!b.stressError.empty()) std::fprintf(stderr, "stress level: %s\n", b.stressError.c_str());
    std::fprintf(stderr, "largest level: %s (%d blocks); stress level: %s (%d blocks)\n",
                 b.largest.name.empty() ? "none" : b.largest.name.c_str(), b.largest.blocks, b.stress.name.c_str(),
                 b.stress.blocks);
    return b;
  }();
  return w;
}

// range(0): 0 the largest level of the data, 1 the stress level.
const BenchLevel& Pick(const benchmark::State& state) {
  return state.range(0) == 0 ? Worlds().largest : Worlds().stress;
}

RuntimeOptions Options(const ScratchDir& dir) {
  RuntimeOptions o;
  o.dataDir = dir.path;
  return o;
}

// The game in play on one level, waiting for the first roll.
struct Playing {
  ScratchDir dir;
  HeadlessApp app{Options(dir)};
  GameRig rig;
  bool ok = false;
  Playing(const std::string& level, bool interface)
      : rig(app.runtime(), Worlds().worlds, {.interface = interface, .platform = {}}) {
    app.Step();
    ok = GameRig::Enter(level) && app.RunUntil([&] { return rig.ReadyForInput(); }, 600);
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

bool Skip(benchmark::State& state, const BenchLevel& level) {
  if (level.name.empty()) {
    state.SkipWithError("no level in the data yet");
    return true;
  }
  state.SetLabel(level.name + " (" + std::to_string(level.blocks) + " blocks)");
  return false;
}

// A fixed amount of integer work (a few milliseconds): the yardstick.
void BM_Reference_Calibration(benchmark::State& state) {
  for (auto _ : state) {
    unsigned long long x = 88172645463325252ull, sum = 0;
    for (int i = 0; i < 1'000'000; ++i) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      sum += x >> 60;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Reference_Calibration)->Unit(benchmark::kMicrosecond);

// One frame of the game in play with the whole interface, the cube at rest:
// behaviours, sequences, physics, the panels' layout. Target: under 0.2 ms.
void BM_LogicFrameIdle(benchmark::State& state) {
  const BenchLevel& level = Pick(state);
  if (Skip(state, level)) return;
  Playing p(level.name, true);
  if (!p.ok) return state.SkipWithError("the level did not start");
  p.app.RunFrames(60);
  for (auto _ : state) p.app.Step();
}
BENCHMARK(BM_LogicFrameIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same while the cube rolls back and forth and the level steps each
// turn: the mean frame over whole rolls.
void BM_LogicFrameRolling(benchmark::State& state) {
  const BenchLevel& level = Pick(state);
  if (Skip(state, level)) return;
  Playing p(level.name, true);
  if (!p.ok) return state.SkipWithError("the level did not start");
  long long frames = 0;
  double seconds = 0;
  std::string result = "playing";
  for (auto _ : state) {
    const long long before = p.app.runtime().time().frameCount;
    const auto t0 = std::chrono::steady_clock::now();
    const auto out = Autoplay(p.app, *p.rig.game.camera, *p.rig.game.player).Play(level.name, "LR");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frames += p.app.runtime().time().frameCount - before;
    if (out.result != "playing") {
      result = out.result;
      break;
    }
  }
  if (result != "playing") return state.SkipWithError(("rolling ended the level: " + result).c_str());
  state.counters["frame_us"] = seconds * 1e6 / double(frames);
  state.counters["frames_per_roll"] = double(frames) / double(state.iterations()) / 2;
}
BENCHMARK(BM_LogicFrameRolling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Frames a second of the headless game (no interface, as `voxelle
// --headless` runs), rolling back and forth. Target: at least 20,000.
void BM_HeadlessSimulation(benchmark::State& state) {
  const BenchLevel& level = Pick(state);
  if (Skip(state, level)) return;
  Playing p(level.name, false);
  if (!p.ok) return state.SkipWithError("the level did not start");
  long long frames = 0;
  bool rolling = true;
  for (auto _ : state) {
    const long long before = p.app.runtime().time().frameCount;
    if (rolling) {
      const auto out = Autoplay(p.app, *p.rig.game.camera, *p.rig.game.player).Play(level.name, "LR");
      rolling = out.result == "playing";
    } else {
      p.app.RunFrames(120);  // a level that rolling loses: the rest of the run idles
    }
    frames += p.app.runtime().time().frameCount - before;
  }
  if (!rolling) state.SetLabel(level.name + ": rolling lost the level, the rest idled");
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessSimulation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Entering a level from another one in play: clear it, clone the new one,
// start it (the next frame runs its Awake and Start). Target: under 2 ms.
void BM_EnterLevel(benchmark::State& state) {
  const BenchLevel& level = Pick(state);
  if (Skip(state, level)) return;
  Playing p(level.name, true);
  if (!p.ok) return state.SkipWithError("the level did not start");
  double enterOnly = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = GameRig::Enter(level.name);
    const auto t1 = std::chrono::steady_clock::now();
    p.app.Step();
    enterOnly += std::chrono::duration<double, std::micro>(t1 - t0).count();
    if (!ok) return state.SkipWithError("the level did not start");
  }
  state.counters["enter_only_us"] = enterOnly / double(state.iterations());
}
BENCHMARK(BM_EnterLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Its floor: the bare clone of the same template and its destruction.
void BM_Reference_CloneLevel(benchmark::State& state) {
  const BenchLevel& level = Pick(state);
  if (Skip(state, level)) return;
  const auto tpl = Worlds().Find(level.name);
  HeadlessApp app;
  for (auto _ : state) {
    SceneObject* clone = app.scene().Instantiate(tpl->root());
    app.scene().Destroy(clone);
    app.scene().FlushDestroyed();
  }
}
BENCHMARK(BM_Reference_CloneLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every level's first entry in a game just started, against the bare clone
// of the same level's template, in one run. A game of its own for each
// sample, with its worlds read afresh as the program reads them, so nothing
// one entry assembled is there for the next. The player got there as a
// player does: the first launch plays w1.0, then range(0) is the way in:
//   0  entered at once from w1.0 in play, without its button (as a launch
//      resumes the level in progress): nothing was prepared; the entry and
//      the frame after it, each timed.
//   1  every level open (as for a player who has played them all), back to
//      the world map, and the level's button pressed in the first frame it
//      can be (the fade over the map gone), as a player does; the frames
//      run through the fade at 60 a second, as a window shows them: what
//      the frame the level is entered in and the one after cost beyond two
//      frames of the fade.
//   2  as 0, with the level's template prepared ahead first (as the map,
//      the fade or the victory panel prepare it): the entry when its
//      template is ready, timed like 0.
struct EntryFigures {
  double whole = -1;  // the entry and the frame after it (Awake and Start)
  double enter = -1;  // the entry alone (0), the entry's frame beyond a fade frame (1)
};

// Its own function, so a profile can tell this frame from the others.
[[gnu::noinline]] void FrameAfterEntry(HeadlessApp& app) {
  app.Step();
  benchmark::ClobberMemory();  // not a tail call: the profile keeps this frame
}

// One frame, timed, then the rest of its sixtieth of a second slept away:
// the window's frames come at the display's pace, and what the game does
// beside the frame loop has that time.
double PacedStep(HeadlessApp& app) {
  const auto t0 = std::chrono::steady_clock::now();
  app.Step();
  const auto t1 = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

EntryFigures EnterAtOnce(HeadlessApp& app, const std::string& level) {
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = GameRig::Enter(level);
  const auto t1 = std::chrono::steady_clock::now();
  FrameAfterEntry(app);
  const auto t2 = std::chrono::steady_clock::now();
  if (!ok) return {};
  return {std::chrono::duration<double, std::milli>(t2 - t0).count(),
          std::chrono::duration<double, std::milli>(t1 - t0).count()};
}

EntryFigures EnterThroughItsButton(HeadlessApp& app, WorldMapFlow& map, const std::string& level) {
  const auto it = std::find_if(map.map.buttons.begin(), map.map.buttons.end(),
                               [&](LevelButton* b) { return b->worldName + "." + b->levelName == level; });
  if (it == map.map.buttons.end()) return {};
  (*it)->OnClick();
  std::vector<double> fade;
  while (LevelManager::Instance->data == nullptr && fade.size() < 600) fade.push_back(PacedStep(app));
  if (LevelManager::Instance->data == nullptr || fade.size() < 3) return {};
  const double entered = fade.back();
  fade.pop_back();
  const double after = PacedStep(app);
  const double usual = Median(fade);
  return {entered + after - 2 * usual, entered - usual};
}

EntryFigures FirstEntry(const std::string& level, int way) {
  ScratchDir dir;
  HeadlessApp app(Options(dir));
  std::vector<World> worlds;
  std::string error;
  GameAssembly::LoadWorlds(std::nullopt, DataDir(), worlds, error);
  std::vector<std::string> names;
  for (const World& w : worlds)
    for (std::size_t i = 0; i < w.levels.size(); ++i) names.push_back(w.name + "." + std::to_string(i));
  GameRig rig(app.runtime(), std::move(worlds), {.interface = true, .platform = {}});
  app.Step();
  if (!app.RunUntil([&] { return rig.ReadyForInput(); }, 600)) return {};
  if (way == 0) return EnterAtOnce(app, level);
  if (way == 2) {
    const auto parsed = LevelData::Parse(level);
    if (!parsed) return {};
    LevelManager::Instance->PrepareAhead(*parsed);
    for (int frame = 0; frame < 1000 && !LevelManager::Instance->ahead().Idle(); ++frame) PacedStep(app);
    return EnterAtOnce(app, level);
  }
  for (const std::string& name : names) DataManager::instance->UnLockLevel(name);
  const auto settled = [] { return !UIManager::instance->fading() && UIManager::instance->pendingChanges() == 0; };
  UIManager::instance->Exit(true);
  if (!app.RunUntil(settled, 600)) return {};
  UIManager::instance->OpenWorldMap();
  WorldMapFlow* map = app.scene().FindObjectOfType<WorldMapFlow>();
  // The fade over the map blocks clicks: the first click can come once it is gone.
  if (map == nullptr || !app.RunUntil([&] { return map->shown() && settled(); }, 600)) return {};
  return EnterThroughItsButton(app, *map, level);
}

// The floor: the level's template, assembled beforehand, cloned into a
// scene and destroyed again (as BM_Reference_CloneLevel).
double BareClone(const std::string& name) {
  std::vector<World> worlds;
  std::string error;
  GameAssembly::LoadWorlds(std::nullopt, DataDir(), worlds, error);
  const auto parsed = LevelData::Parse(name);
  const std::shared_ptr<Template>* tpl = nullptr;
  for (const World& w : worlds)
    if (parsed && w.name == parsed->worldName) tpl = &w.levels[std::stoul(parsed->levelName)].get();
  if (tpl == nullptr || !*tpl) return -1;
  HeadlessApp app;
  std::vector<double> times;
  for (int i = 0; i < 21; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    SceneObject* clone = app.scene().Instantiate((*tpl)->root());
    app.scene().Destroy(clone);
    app.scene().FlushDestroyed();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return Median(times);
}

void BM_FirstEntryEveryLevel(benchmark::State& state) {
  const int way = int(state.range(0));
  std::vector<std::string> names;
  for (const World& w : Worlds().worlds)
    if (w.name != kStressWorld)
      for (std::size_t i = 0; i < w.levels.size(); ++i)
        if (w.levels[i]) names.push_back(w.name + "." + std::to_string(i));
  if (names.empty()) return state.SkipWithError("no level in the data yet");
  constexpr int kRounds = 5;
  struct Row {
    std::string name;
    std::vector<double> whole, enter;
    double clone = 0;
  };
  std::vector<Row> rows(names.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < names.size(); ++i) rows[i].name = names[i];
    // Rounds outermost, so the machine's load moves every level alike.
    for (int round = 0; round < kRounds; ++round)
      for (Row& row : rows) {
        const EntryFigures f = FirstEntry(row.name, way);
        if (f.whole < 0) return state.SkipWithError(("the level did not start: " + row.name).c_str());
        row.whole.push_back(f.whole);
        row.enter.push_back(f.enter);
      }
    for (Row& row : rows) row.clone = BareClone(row.name);
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return Median(a.whole) > Median(b.whole); });
  std::printf("\nfirst entry, %s (medians of %d, ms): level, whole, %s, bare clone, whole / clone\n",
              way == 0 ? "at once from w1.0, nothing prepared"
              : way == 1 ? "through its button on the map"
                         : "at once from w1.0, its template prepared",
              kRounds, way == 1 ? "entry's frame" : "entry alone");
  int over2ms = 0;
  double worstRatio = 0;
  for (const Row& row : rows) {
    const double whole = Median(row.whole), ratio = whole / row.clone;
    over2ms += whole > 2.0;
    worstRatio = std::max(worstRatio, ratio);
    std::printf("  %-6s %6.3f %6.3f %6.3f %5.2fx\n", row.name.c_str(), whole, Median(row.enter), row.clone, ratio);
  }
  state.counters["levels"] = double(rows.size());
  state.counters["over_2ms"] = over2ms;
  state.counters["worst_ms"] = Median(rows.front().whole);
  state.counters["worst_clone_ms"] = rows.front().clone;
  state.counters["worst_ratio"] = worstRatio;
  state.SetLabel("costliest " + rows.front().name);
}
BENCHMARK(BM_FirstEntryEveryLevel)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// From nothing to the level ready for the first roll, in process: the
// runtime, the level files read, the game scene and its start, the level
// entered. The whole process is timed by bench/scripts/startup.sh.
void BM_StartToReady(benchmark::State& state) {
  const BenchLevel& level = Pick(state);
  if (Skip(state, level)) return;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ScratchDir dir;
    CurlWebClient web;
    HeadlessApp app(Options(dir));
    app.runtime().AddStage(&web);
    BenchWorlds worlds = LoadBenchWorlds();
    GameRig rig(app.runtime(), std::move(worlds.worlds), {.interface = false, .platform = {}});
    app.Step();
    if (!GameRig::Enter(level.name) || !app.RunUntil([&] { return rig.ReadyForInput(); }, 600))
      return state.SkipWithError("the level did not start");
    // Tearing down is not part of the start.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}
BENCHMARK(BM_StartToReady)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
