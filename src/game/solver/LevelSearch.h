#pragma once
#include <memory>

#include "game/solver/DeadEndFinder.h"
#include "game/solver/LevelSolver.h"

namespace voxelle {

class Template;

// The one breadth-first walk over a level's real states behind both the
// solver and the dead-end finder. Asked for both, it rolls each state's
// rolls once and gives each answer exactly what its own walk would give:
// the walk goes on while either still needs states (the solver until its
// wins are found, the map until every state is seen or its limit is met).
class LevelSearch {
 public:
  struct Result {
    LevelSolver::Result solution;
    DeadEndFinder::Result deadEnds;
  };
  // Either may be null: that answer is not searched for and stays empty.
  // When both are given they must use the same session options. The two
  // `seconds` add up to the walk's time: the map counts only what it took
  // beyond the solution.
  static Result Run(std::shared_ptr<Template> level, const LevelSolver::Options* solve,
                    const DeadEndFinder::Options* map);
};

}  // namespace voxelle
