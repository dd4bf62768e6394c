// The solver's cost per state as a level grows: each iteration puts the
// level back in its start state, makes one roll and takes the state's key,
// which is what the search does for every state it visits. Target: flat in
// level size, within 1.5x from 100 to 3,600 blocks (compare the rows).
#include <benchmark/benchmark.h>

#include "BenchLevels.h"
#include "engine/core/Template.h"
#include "game/level/LevelFile.h"
#include "game/solver/LevelSession.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

void MeasureStates(benchmark::State& state, const std::string& json) {
  LevelLook look;
  auto parsed = LevelFile::Parse(json, "bench.json", look);
  if (!parsed) return state.SkipWithError(parsed.error.c_str());
  LevelSession session(parsed.level, {1.f / 30.f, 2000});
  if (!session.ready()) return state.SkipWithError("the level did not come to rest");
  const LevelSession::State start = session.Capture();
  const char rolls[] = {'L', 'R', 'U', 'D'};
  std::size_t n = 0;
  const long long framesBefore = session.frames();
  for (auto _ : state) {
    session.Restore(start);
    session.Play(rolls[n++ % 4]);
    benchmark::DoNotOptimize(session.Key());
  }
  state.counters["blocks"] = double(CountBlocks(*parsed.level));
  // Rolls that end differently (a fall, a wall) run more or fewer frames;
  // equal frames a state across the rows show they did the same work.
  const double frames = double(session.frames() - framesBefore);
  state.counters["frames"] = benchmark::Counter(frames / double(state.iterations()));
  state.counters["frame_time"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The rows to compare: the same start and pieces at every size, only the
// blocks farther away added.
void BM_SolverState_SameStart(benchmark::State& state) { MeasureStates(state, GrowingLevelJson(int(state.range(0)))); }
BENCHMARK(BM_SolverState_SameStart)->Arg(100)->Arg(900)->Arg(3600)->Unit(benchmark::kMicrosecond);

// The stress level at each size, as first measured: its pieces crowd the
// start of the small one, so its rolls there run fewer frames.
void BM_SolverState_Stress(benchmark::State& state) { MeasureStates(state, StressLevelJson(int(state.range(0)))); }
BENCHMARK(BM_SolverState_Stress)->Arg(100)->Arg(900)->Arg(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
