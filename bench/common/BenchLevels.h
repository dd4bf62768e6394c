#pragma once
// The levels the benchmarks measure: every level of the game's data, the
// largest of them picked when the bench runs (levels are still being
// added), and a generated stress level so figures exist for a big level
// whatever the data holds.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/World.h"
#include "game/level/LevelLook.h"

namespace voxelle::bench {

// The game's data folder: $VOXELLE_BENCH_DATA, else the source tree's data/.
std::filesystem::path DataDir();

// A playable level of about `blocks` blocks: a wide floor in bands of
// looks, pillars, water, coins, movers, elevators, a conveyor, a switch
// with its gate, decorations, checkpoints and an exit. The cube starts in
// the middle with room to roll in every direction.
std::string StressLevelJson(int blocks = 2000);

// A level of exactly `blocks` cells whose neighbourhood of the start (a
// 7x7 floor with every kind of moving piece on it) is the same at every
// size; the rest is plain floor and pillars laid ring by ring around it.
// The start's rolls so meet the same pieces and run the same frames
// whatever the size, and only the blocks farther away grow.
std::string GrowingLevelJson(int blocks);

// The world the stress level lives in (as level 0).
inline constexpr const char* kStressWorld = "w99";

// Cells a level fills: objects anywhere in its tree that are drawn or felt
// (a mesh renderer or a collider), each once.
int CountBlocks(const Template& level);

struct BenchLevel {
  std::string name;  // "w2.5"
  int blocks = 0;
};

struct BenchWorlds {
  std::shared_ptr<LevelLook> look;
  std::vector<World> worlds;  // the game's, then the stress world
  BenchLevel largest;         // of the game's own levels (empty name when there are none)
  BenchLevel stress;
  BenchLevel huge;  // the same kind of level, bigger; only when asked for
  std::string stressError;  // set when the generated level does not load
  // The level's template, or null.
  std::shared_ptr<Template> Find(const std::string& name) const;
};

// With `hugeBlocks` > 0 the stress world gets a second level of that size.
BenchWorlds LoadBenchWorlds(int stressBlocks = 2000, int hugeBlocks = 0);

}  // namespace voxelle::bench

namespace voxelle::bench {

// A data folder of its own for one bench run, removed afterwards: the
// game writes its save there on a first launch.
struct ScratchDir {
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path path;
};

}  // namespace voxelle::bench
