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

void BM_SolverStatePerLevelSize(benchmark::State& state) {
  LevelLook look;
  auto parsed = LevelFile::Parse(StressLevelJson(int(state.range(0))), "stress.json", look);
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
  // Rolls that end differently (a fall, a wall) run more or fewer frames:
  // the smallest level's crowded start does, so compare the time a frame too.
  const double frames = double(session.frames() - framesBefore);
  state.counters["frames"] = benchmark::Counter(frames / double(state.iterations()));
  state.counters["frame_time"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolverStatePerLevelSize)->Arg(100)->Arg(900)->Arg(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
