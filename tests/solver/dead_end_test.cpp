// The dead-end finder maps every state of a level and names the ones from
// which no win is left, with a shortest way into one.
#include <gtest/gtest.h>

#include "SolverFixtures.h"
#include "game/solver/DeadEndFinder.h"

namespace voxelle {
namespace {

using testing::SolverLevel;

struct Case {
  const char* level;
  long states;      // every reachable state (the coins taken are part of one)
  long dead;        // those with no win ahead
  const char* into; // a shortest way into a dead end
};

const Case kCases[] = {
    // A path with a side step: every state can still reach the exit.
    {"detour.json", 17, 0, ""},
    // A sunken ledge beside the path: rolling down onto it is one way, and
    // the two cells of the ledge, with each set of coins taken on the path
    // before (none, the first, the first two, all three), lead nowhere.
    {"dead_end.json", 18, 8, "L"},
};

TEST(DeadEndFinder, CountsTheStatesWithNoWinAheadAndAShortestWayIn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    const auto r = DeadEndFinder::Find(SolverLevel(c.level), {});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_FALSE(r.capped);
    EXPECT_EQ(r.states, c.states);
    EXPECT_EQ(r.deadStates, c.dead);
    EXPECT_EQ(r.intoDeadEnd, c.into);
  }
}

TEST(DeadEndFinder, APartialMapNamesNoDeadEnd) {
  // States whose rolls were never tried would all look dead.
  DeadEndFinder::Options tight;
  tight.maxStates = 4;
  const auto r = DeadEndFinder::Find(SolverLevel("detour.json"), tight);
  EXPECT_TRUE(r.capped);
  EXPECT_TRUE(r.intoDeadEnd.empty());
}

}  // namespace
}  // namespace voxelle
