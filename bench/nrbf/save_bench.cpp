// Save file speed: a full save (100 levels, 20 characters, 50 items) both ways
// (targets: under 50 us each), the write to disk as the game makes it
// (temporary file, fsync, rename, fsync of the folder) against the same
// write without the flushes, and decode throughput on a level snapshot
// graph of about 10 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/files/FileSystem.h"

#include "lib/nrbf/reader.h"
#include "game/save/records/data_state.h"
#include "game/save/records/game_data.h"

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

struct SaveFolder {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("voxelle-bench-save-" + std::to_string(::getpid()));
  SaveFolder() { std::filesystem::create_directories(dir); }
  ~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The game's save write: dominated by the two flushes, so it is kept apart
// from encoding. The folder is under the system's temporary directory.
void BM_WriteSaveFlushed(benchmark::State& state) {
  const Bytes bytes = *FullSave().Encode();
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  SaveFolder folder;
  for (auto _ : state) {
    std::string error;
    if (!WriteFileAtomic(folder.dir / "DataGame", view, &error)) return state.SkipWithError(error.c_str());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteSaveFlushed)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Its floor: the same temporary file, write and rename without flushing.
void BM_Reference_WriteUnflushed(benchmark::State& state) {
  const Bytes bytes = *FullSave().Encode();
  SaveFolder folder;
  const std::string tmp = (folder.dir / ".DataGame.tmp").string(), dst = (folder.dir / "DataGame").string();
  for (auto _ : state) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0 ||
        std::rename(tmp.c_str(), dst.c_str()) != 0)
      return state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_Reference_WriteUnflushed)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
