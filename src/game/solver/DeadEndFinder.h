#pragma once
#include <memory>
#include <string>

#include "game/solver/LevelSession.h"

namespace voxelle {

class Template;

// Maps every state a level can reach and finds its dead ends: states from
// which no win can be reached any more, where the only way on is to roll
// off on purpose. A designer wants none that the screen does not show, so
// the finder also gives a shortest roll sequence that leads into one.
class DeadEndFinder {
 public:
  struct Options {
    LevelSession::Options session{1.f / 15.f, 2000};
    long maxStates = 400000;
  };
  struct Result {
    std::string error;         // the level could not be searched
    long states = 0;           // every reachable state
    long deadStates = 0;       // of those, the ones with no win ahead
    std::string intoDeadEnd;   // a shortest sequence that ends in one; empty if none
    bool capped = false;       // the search stopped at maxStates: the figures are partial
    double seconds = 0;
    double DeadShare() const { return states > 0 ? double(deadStates) / double(states) : 0.0; }
  };

  static Result Find(std::shared_ptr<Template> level, const Options& options);
};

}  // namespace voxelle
