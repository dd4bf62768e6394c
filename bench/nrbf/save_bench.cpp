// Save file speed: a full save (100 levels, 20 characters, 50 items) both ways, and decode
// throughput on a level snapshot graph of about 10 MB.
#include <benchmark/benchmark.h>

#include "game/data/nrbf/reader.h"
#include "game/data/records/data_state.h"
#include "game/data/records/game_data.h"

namespace voxelle {
namespace {

GameData FullSave() {
  GameData save;
  auto& d = save.data.emplace();
  TextList levels;
  for (int i = 0; i < 100; ++i) levels.Add("w" + std::to_string(1 + i / 11) + "." + std::to_string(i % 11));
  TextList characters;
  for (int i = 0; i < 20; ++i) characters.Add("character_" + std::to_string(i));
  TextList items;
  for (int i = 0; i < 50; ++i) items.Add("item_key_" + std::to_string(i));
  d.Set("levelunlock", levels);
  d.Set("CharacterUnlock", characters);
  d.Set("Coin", 12345);
  d.Set("HintPoint", 8);
  d.Set("SaveMe", 4);
  d.Set("LevelPlaying", LevelData("w3", "7"));
  d.Set("Inventory", items);
  return save;
}

DataState LargeSnapshot(int movers) {
  DataState s;
  auto& list = s.data.emplace();
  for (int i = 0; i < movers; ++i) {
    list.Add(StructState{std::to_string(i) + "_Mover", i % 7, i % 2 == 0, 0.5f * static_cast<float>(i), 1.0f, -2.0f});
  }
  return s;
}

void BM_EncodeFullSave(benchmark::State& state) {
  const GameData save = FullSave();
  for (auto _ : state) {
    auto bytes = save.Encode();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(save.Encode()->size()));
}
BENCHMARK(BM_EncodeFullSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullSave(benchmark::State& state) {
  const Bytes bytes = *FullSave().Encode();
  for (auto _ : state) {
    auto save = GameData::Decode(bytes);
    benchmark::DoNotOptimize(save);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeFullSave)->Unit(benchmark::kMicrosecond);

const Bytes& LargeBytes() {
  static const Bytes bytes = *LargeSnapshot(230000).Encode();
  return bytes;
}

void BM_ReadGraphLarge(benchmark::State& state) {
  const Bytes& bytes = LargeBytes();
  for (auto _ : state) {
    auto graph = nrbf::ReadGraph(bytes);
    benchmark::DoNotOptimize(graph);
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadGraphLarge)->Unit(benchmark::kMillisecond);

void BM_DecodeDataStateLarge(benchmark::State& state) {
  const Bytes& bytes = LargeBytes();
  for (auto _ : state) {
    auto snapshot = DataState::Decode(bytes);
    benchmark::DoNotOptimize(snapshot);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeDataStateLarge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxelle
