// A restored snapshot must stand exactly where the game stood: rolling on
// from it gives what rolling on from the real moves gives.
#include <gtest/gtest.h>

#include "SolverFixtures.h"
#include "engine/core/StateStream.h"
#include "game/solver/LevelSession.h"

namespace voxelle {
namespace {

using testing::SolverLevel;

LevelSession::State KeyAfter(const std::string& level, const std::string& moves) {
  LevelSession s(SolverLevel(level), {});
  EXPECT_TRUE(s.ready());
  for (char m : moves) s.Play(m);
  return s.Key();
}

struct Case {
  const char* level;
  const char* before;  // played, then captured
  const char* detour;  // played after the capture, then undone by the restore
  const char* after;   // played from the restored state
};

// Movers mid-travel, a coin taken, a key picked up and a switch pressed; a
// lift ridden up and left there (the lift must be back down, for the
// physics too: up, it would block the roll onto it).
const Case kCases[] = {
    {"timing.json", "DR", "LDD", "DD"},
    {"detour.json", "DL", "RDD", "RD"},
    {"switch_key.json", "D", "DD", "DD"},
    {"lift.json", "D", "DU", "D"},
};

TEST(Snapshot, RestoringThenRollingMatchesPlayingTheMovesThrough) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.before + "|" + c.detour + "|" + c.after);
    LevelSession s(SolverLevel(c.level), {});
    ASSERT_TRUE(s.ready());
    for (char m : std::string(c.before)) s.Play(m);
    const auto saved = s.Capture();
    const auto savedKey = s.Key();
    for (char m : std::string(c.detour)) s.Play(m);
    EXPECT_NE(s.Key(), savedKey) << "the detour should change the level";
    ASSERT_TRUE(s.Restore(saved));
    EXPECT_EQ(s.Capture(), saved);
    EXPECT_EQ(s.Key(), savedKey);
    for (char m : std::string(c.after)) s.Play(m);
    EXPECT_EQ(s.Key(), KeyAfter(c.level, std::string(c.before) + c.after));
  }
}

TEST(Snapshot, ACoinTakenAfterTheSnapshotComesBackAndCanBeTakenAgain) {
  LevelSession s(SolverLevel("detour.json"), {});
  ASSERT_TRUE(s.ready());
  const auto start = s.Capture();
  s.Play('D');
  EXPECT_EQ(s.coins(), 1);
  ASSERT_TRUE(s.Restore(start));
  EXPECT_EQ(s.coins(), 0);
  s.Play('D');
  EXPECT_EQ(s.coins(), 1) << "the jump back must not leave the coin's trigger thinking the cube is still inside";
}

TEST(Snapshot, HazardsAndCoinsStillTouchAfterARestore) {
  // Rolls of one line between restores, as the search makes them.
  const struct {
    const char* before;
    char roll;
    LevelSession::Roll result;
  } cases[] = {
      {"DDLDD", 'D', LevelSession::Roll::Lose},  // onto the spike at (1,5)
      {"DD", 'D', LevelSession::Roll::Lose},     // onto the spike at (0,3)
      {"LD", 'D', LevelSession::Roll::Settled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    LevelSession s(SolverLevel("spikes.json"), {});
    ASSERT_TRUE(s.ready());
    const auto start = s.Capture();
    s.Play('D');
    s.Play('D');
    EXPECT_EQ(s.Play('D'), LevelSession::Roll::Lose) << "a spike: the lost cube stops touching anything";
    ASSERT_TRUE(s.Restore(start));
    for (char m : std::string(c.before)) {
      const auto here = s.Capture();
      ASSERT_TRUE(s.Restore(here));
      ASSERT_EQ(s.Play(m), LevelSession::Roll::Settled);
    }
    const int coins = s.coins();
    const auto here = s.Capture();
    ASSERT_TRUE(s.Restore(here));
    EXPECT_EQ(s.Play(c.roll), c.result);
    if (c.result == LevelSession::Roll::Settled) {
      EXPECT_EQ(s.coins(), coins + 1) << "the coin at (1,2)";
    }
  }
}

TEST(Snapshot, AWinOrALossIsUndoneByARestore) {
  LevelSession s(SolverLevel("detour.json"), {});
  ASSERT_TRUE(s.ready());
  const auto start = s.Capture();
  EXPECT_EQ(s.Play('U'), LevelSession::Roll::Lose);  // off the back edge
  ASSERT_TRUE(s.Restore(start));
  for (char m : std::string("DDD")) EXPECT_EQ(s.Play(m), LevelSession::Roll::Settled);
  EXPECT_EQ(s.Play('D'), LevelSession::Roll::Win);
  ASSERT_TRUE(s.Restore(start));
  EXPECT_EQ(s.Play('L'), LevelSession::Roll::Lose) << "(1,0) is empty";
}

TEST(Snapshot, AWallBlocksWithoutChangingTheState) {
  static LevelLook look;
  auto level = LevelFile::Parse(R"({"format": 1, "name": "wall", "start": [0, 1, 0], "pieces": [
      {"kind": "block", "at": [0, 0, 0], "to": [0, 0, 1]}, {"kind": "block", "at": [0, 1, 1]},
      {"kind": "exit", "at": [1, 0, 0]}]})",
                                "wall", look);
  ASSERT_TRUE(level) << level.error;
  LevelSession s(level.level, {});
  ASSERT_TRUE(s.ready());
  const auto key = s.Key();
  EXPECT_EQ(s.Play('D'), LevelSession::Roll::Blocked);
  EXPECT_EQ(s.Key(), key);
  EXPECT_EQ(s.Play('L'), LevelSession::Roll::Win) << "the cube still rolls the other way";
}

TEST(StateStream, KeysRoundAwayTheGlideSlackAndLeaveBookkeepingOut) {
  StateWriter a(StateWriter::Mode::Key), b(StateWriter::Mode::Key);
  a.Put(Vec3{1.f, 2.02f, 3.f});
  b.Put(Vec3{1.f, 1.985f, 3.f});
  a.Aside(7);
  b.Aside(9);
  EXPECT_EQ(a.bytes(), b.bytes());
  StateWriter c(StateWriter::Mode::Key);
  c.Put(Vec3{1.f, 2.5f, 3.f});
  EXPECT_NE(a.bytes(), c.bytes()) << "half a cell apart is another state";

  StateWriter full;
  full.Put(std::string("blue"));
  full.Put(2.5f);
  StateReader r(full.bytes());
  std::string s;
  float f = 0;
  int past = 0;
  r.Get(s);
  r.Get(f);
  EXPECT_EQ(s, "blue");
  EXPECT_EQ(f, 2.5f);
  EXPECT_TRUE(r.ok());
  r.Get(past);
  EXPECT_FALSE(r.ok()) << "reading past the end fails instead of inventing data";
}

}  // namespace
}  // namespace voxelle
