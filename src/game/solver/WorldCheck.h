#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/solver/LevelSolver.h"

namespace voxelle {

// Checks every world of a data folder the way a level designer needs it
// checked before shipping: each level loads, is winnable, is winnable with
// every coin, leads on to the next level, carries its coins, checkpoints
// and figures, lays its checkpoints along the way in hint order, and its
// solution replays to a win through the autoplay at the real frame rate.
class WorldCheck {
 public:
  struct LevelReport {
    std::string key;   // "w1.0"
    std::string name;  // display name
    LevelSolver::Result solution;
    int coins = 0, checkpoints = 0, figures = 0;
    std::vector<std::string> problems;
  };
  struct Report {
    std::vector<LevelReport> levels;
    std::vector<std::string> problems;  // of the data folder as a whole
    bool ok() const;
  };
  using Progress = std::function<void(const LevelReport&)>;

  static Report Run(const std::filesystem::path& dataDir, const LevelSolver::Options& options,
                    const Progress& progress = {});

  static constexpr int kMinCoins = 3;
  static constexpr int kMinCheckpoints = 3;
};

}  // namespace voxelle
