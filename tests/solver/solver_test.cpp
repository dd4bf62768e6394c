#include <gtest/gtest.h>

#include "SolverFixtures.h"
#include "game/solver/LevelSolver.h"

namespace voxelle {
namespace {

using testing::SolverLevel;

struct Case {
  const char* level;
  const char* moves;      // a shortest win (the search order makes it this one)
  const char* coinMoves;  // a shortest win with every coin, or "" when there is none
};

const Case kCases[] = {
    {"detour.json", "DDDD", "DLRDDD"},          // every coin needs a side step and back
    {"timing.json", "DUDDDDD", "DUDURDDLDDD"},  // wait for the platform
    {"switch_key.json", "DDDD", "DDDD"},        // the key opens the gate on the way
    {"lift.json", "DDD", "DRDLD"},              // the lift carries the cube up to the exit
};

TEST(Solver, FindsTheShortestWinsOfSmallLevels) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    const auto r = LevelSolver::Solve(SolverLevel(c.level), {});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.solved);
    EXPECT_EQ(r.moves, c.moves);
    EXPECT_EQ(r.allCoinsSolved, *c.coinMoves != 0);
    EXPECT_EQ(r.allCoinsMoves, c.coinMoves);
    EXPECT_GT(r.states, long(std::string(c.moves).size()));
  }
}

TEST(Solver, TheSameAnswerAtTheRealFrameRate) {
  LevelSolver::Options slow;
  slow.session.frameTime = 1.f / 60.f;
  const auto fast = LevelSolver::Solve(SolverLevel("timing.json"), {});
  const auto real = LevelSolver::Solve(SolverLevel("timing.json"), slow);
  EXPECT_EQ(real.moves, fast.moves);
  EXPECT_EQ(real.allCoinsMoves, fast.allCoinsMoves);
  EXPECT_EQ(real.states, fast.states);
}

TEST(Solver, StopsAtTheStateLimit) {
  LevelSolver::Options tight;
  tight.maxStates = 3;
  const auto r = LevelSolver::Solve(SolverLevel("timing.json"), tight);
  EXPECT_TRUE(r.capped);
  EXPECT_FALSE(r.solved);
  EXPECT_LE(r.states, 3);
}

}  // namespace
}  // namespace voxelle
