// The levels the scripts measure, as bench/common picks them:
//   voxelle_bench_levels largest        prints "w2.5 123" (name, blocks) of the data's largest level
//   voxelle_bench_levels stress OUT     writes the generated stress level to OUT
// The data folder is $VOXELLE_BENCH_DATA, else the source tree's data/.
#include <cstdio>
#include <fstream>
#include <string_view>

#include "BenchLevels.h"

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "largest" && argc == 2) {
    const auto worlds = voxelle::bench::LoadBenchWorlds();
    if (worlds.largest.name.empty()) return 1;
    std::printf("%s %d\n", worlds.largest.name.c_str(), worlds.largest.blocks);
    return 0;
  }
  if (what == "stress" && argc == 3) {
    std::ofstream out(argv[2], std::ios::binary);
    out << voxelle::bench::StressLevelJson();
    return out ? 0 : 1;
  }
  std::fprintf(stderr, "usage: voxelle_bench_levels largest | stress OUT.json\n");
  return 2;
}
