#include "game/solver/DeadEndFinder.h"

#include "game/solver/LevelSearch.h"

namespace voxelle {

DeadEndFinder::Result DeadEndFinder::Find(std::shared_ptr<Template> level, const Options& options) {
  return LevelSearch::Run(std::move(level), nullptr, &options).deadEnds;
}

}  // namespace voxelle
