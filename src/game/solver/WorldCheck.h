#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/solver/DeadEndFinder.h"
#include "game/solver/LevelSolver.h"

namespace voxelle {

// Checks every world of a data folder the way a level designer needs it
// checked before shipping: each level loads, is winnable, is winnable with
// every coin, leads on to the next level, carries its coins, checkpoints
// and figures, lays its checkpoints along the way in hint order, and its
// solution replays to a win through the autoplay at the real frame rate,
// and shows every switch, key, coin and exit. It also maps the level's dead
// ends and notes a par that opens by waiting or that is shorter than the
// par of the level before it.
class WorldCheck {
 public:
  struct Options {
    LevelSolver::Options solver;
    // Dead ends need every reachable state, not just those up to the first
    // win. Levels are mapped up to this many states; `deep` maps them all.
    long deadEndStates = 20000;
    bool deep = false;
  };
  struct LevelReport {
    std::string key;   // "w1.0"
    std::string name;  // display name
    LevelSolver::Result solution;
    DeadEndFinder::Result deadEnds;  // deadEnds.states == 0: not mapped
    int coins = 0, checkpoints = 0, figures = 0;
    std::vector<std::string> problems;
    std::vector<std::string> notes;  // worth a designer's look, not a fault
  };
  struct Report {
    std::vector<LevelReport> levels;
    std::vector<std::string> problems;  // of the data folder as a whole
    bool ok() const;
  };
  using Progress = std::function<void(const LevelReport&)>;

  static Report Run(const std::filesystem::path& dataDir, const Options& options,
                    const Progress& progress = {});

  static constexpr int kMinCoins = 3;
  static constexpr int kMinCheckpoints = 3;
};

}  // namespace voxelle
