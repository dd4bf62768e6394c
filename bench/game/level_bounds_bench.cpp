// What the cell bound of a level costs and saves. A hostile 133-byte level
// asks for a 1025 x 1025 floor: refused when checked (target: under 0.1 s
// and under 50 MB, where building it took 13.6 s and 2.25 GB). The largest
// level the bound lets through (a 141 x 141 floor, 19881 cells) is built in
// full: its time and the memory it adds are the price of the bound.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "engine/core/Template.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

using namespace voxelle;

namespace {

std::string FloorLevel(int half) {
  const std::string h = std::to_string(half);
  return R"({"format":1,"name":"floor","start":[0,1,0],"pieces":[{"kind":"block","at":[-)" + h + ",0,-" + h +
         "],\"to\":[" + h + ",0," + h + R"(]},{"kind":"exit","at":[0,1,1]}]})";
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void BM_HostileFillRefused(benchmark::State& state) {
  LevelLook look;
  const std::string text = FloorLevel(512);
  const double before = PeakRssMb();
  for (auto _ : state) {
    auto checked = LevelFile::CheckText(text, "hostile.json", look);
    if (checked) return state.SkipWithError("the hostile fill was accepted");
    benchmark::DoNotOptimize(checked.error);
  }
  state.counters["peakRssGrowthMB"] = PeakRssMb() - before;
}
BENCHMARK(BM_HostileFillRefused)->Unit(benchmark::kMicrosecond);

void BM_LargestAllowedLevelBuilt(benchmark::State& state) {
  LevelLook look;
  const std::string text = FloorLevel(70);
  const double before = PeakRssMb();
  for (auto _ : state) {
    auto level = LevelFile::Parse(text, "largest.json", look);
    if (!level) return state.SkipWithError(level.error.c_str());
    benchmark::DoNotOptimize(level.level);
  }
  state.counters["peakRssGrowthMB"] = PeakRssMb() - before;
}
BENCHMARK(BM_LargestAllowedLevelBuilt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
