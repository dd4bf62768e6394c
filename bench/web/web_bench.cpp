// Web and package costs on loopback: the package server's probe against a
// server that never answers (it must give up at about 1.2 s), a probe and a
// GET that are answered, and reading a package.
#include <benchmark/benchmark.h>

#include "TestHttpServer.h"
#include "engine/web/CurlWebClient.h"
#include "game/catalogue/packages/WorldPackage.h"

using namespace voxelle;
using namespace voxelle::testing;

namespace {

void BM_HeadProbeNeverAnswered(benchmark::State& state) {
  SilentServer silent;
  CurlWebClient web;
  const std::string url = silent.Url("/android/world1");
  for (auto _ : state) benchmark::DoNotOptimize(web.Head(url).ok);
}
BENCHMARK(BM_HeadProbeNeverAnswered)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadProbeAnswered(benchmark::State& state) {
  TestHttpServer server;
  CurlWebClient web;
  const std::string url = server.Url("/ok");
  for (auto _ : state) benchmark::DoNotOptimize(web.Head(url).ok);
}
BENCHMARK(BM_HeadProbeAnswered)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Start to delivery through Poll(), as a sequence sees it (thread start included).
void BM_GetDeliveredByPoll(benchmark::State& state) {
  TestHttpServer server;
  CurlWebClient web;
  const std::string url = server.Url("/bytes/" + std::to_string(state.range(0)));
  for (auto _ : state) {
    WebRequest r = web.Get(url);
    while (!r.isDone()) {
      web.WaitForCompletions(std::chrono::milliseconds(50));
      web.Poll();
    }
    if (!r.response().ok) state.SkipWithError(r.response().error.c_str());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GetDeliveredByPoll)->Arg(1024)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A world of 11 levels of about 20 KiB each, checked and unpacked.
void BM_ParsePackage(benchmark::State& state) {
  std::vector<std::string> levels;
  for (int i = 0; i < 11; ++i) {
    std::string l = "{\"pieces\":[";
    for (int p = 0; p < 400; ++p) l += "{\"kind\":\"block\",\"at\":[" + std::to_string(p % 20) + ",0," + std::to_string(p / 20) + "]},";
    l += "{}]}";
    levels.push_back(std::move(l));
  }
  const std::string bytes = WorldPackage::Build("w1", levels).value();
  for (auto _ : state) benchmark::DoNotOptimize(WorldPackage::Parse(bytes).ok());
  state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ParsePackage)->Unit(benchmark::kMicrosecond);

}  // namespace
