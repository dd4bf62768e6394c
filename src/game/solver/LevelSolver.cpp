/*
 * Runs the shared search without a dead-end map and keeps only its solution.
 */
#include "game/solver/LevelSolver.h"

#include "game/solver/LevelSearch.h"

namespace voxelle {

LevelSolver::Result LevelSolver::Solve(std::shared_ptr<Template> level, const Options& options) {
  return LevelSearch::Run(std::move(level), &options, nullptr).solution;
}

}  // namespace voxelle
