#pragma once
#include <memory>
#include <string>

#include "game/solver/LevelSession.h"

namespace voxelle {

class Template;

// Finds the shortest winning sequences of rolls of a level by a breadth-first
// search over the level's real states: every state is reached by rolling the
// cube in the running game from a restored snapshot, never by a model of
// the rules.
class LevelSolver {
 public:
  struct Options {
    LevelSession::Options session{1.f / 15.f, 2000};
    long maxStates = 400000;
    bool allCoins = true;  // go on until a win with every coin is found
  };
  struct Result {
    std::string error;     // the level could not be searched
    bool solved = false;   // a winning sequence exists
    std::string moves;     // a shortest one
    bool allCoinsSolved = false;
    std::string allCoinsMoves;  // a shortest one among those that take every coin
    int coinCount = 0;
    long states = 0;  // distinct states reached
    long rolls = 0;   // rolls played
    long stuck = 0;   // rolls after which the level never came to rest
    bool exhausted = false;  // every reachable state was seen
    bool capped = false;     // the search stopped at maxStates
    double seconds = 0;
  };

  static Result Solve(std::shared_ptr<Template> level, const Options& options);
};

}  // namespace voxelle
