// One libFuzzer entry point; VOXELLE_FUZZ_CHECK names the check it runs.
#include <cstdio>
#include <cstdlib>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = voxelle::fuzz::VOXELLE_FUZZ_CHECK({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz check failed: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
