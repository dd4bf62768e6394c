// When the screen effect's path is warmed up: after each new set of static
// blocks and a quiet wait, the scene's draws in windows until all are
// covered, the effect's program once, then nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/OffscreenWarmup.h"

using namespace voxelle;
using Kind = OffscreenWarmup::Step::Kind;

namespace {

// One frame as a renderer with `sceneDraws` draws would take it, as a
// letter: . nothing, S<first> the scene's draws from there, E the effect.
std::string Frame(OffscreenWarmup& w, int sceneDraws, int changes, bool shown) {
  const OffscreenWarmup::Step s = w.Next(changes, shown);
  switch (s.kind) {
    case Kind::None:
      return ".";
    case Kind::SceneDraws:
      w.Probed(sceneDraws);
      return "S" + std::to_string(s.first);
    case Kind::Effect:
      return "E";
  }
  return "?";
}

std::string Frames(OffscreenWarmup& w, int frames, int sceneDraws = 3, int changes = 0, bool shown = false) {
  std::string out;
  for (int i = 0; i < frames; ++i) out += Frame(w, sceneDraws, changes, shown);
  return out;
}

std::string Quiet(int frames) { return std::string(std::size_t(frames), '.'); }

constexpr int kWait = OffscreenWarmup::kQuietFrames;

}  // namespace

TEST(OffscreenWarmup, WaitsThenProbesEveryDrawThenTheEffectOnce) {
  static_assert(OffscreenWarmup::kDrawsPerFrame == 1, "the expected windows below are one draw each");
  struct Case {
    const char* what;
    int sceneDraws;
    std::string after;  // the frames after the quiet wait
  };
  const std::vector<Case> cases = {
      {"three draws", 3, "S0S1S2E...."},
      {"one draw", 1, "S0E...."},
      {"a scene without draws still warms the effect", 0, "S0E...."},
  };
  for (const Case& c : cases) {
    OffscreenWarmup w;
    EXPECT_EQ(Frames(w, kWait, c.sceneDraws), Quiet(kWait)) << c.what;
    std::string after;
    while (after.size() < c.after.size()) after += Frame(w, c.sceneDraws, 0, false);
    EXPECT_EQ(after, c.after) << c.what;
  }
}

TEST(OffscreenWarmup, ANewSetOfBlocksStartsAgainAndShowingTheEffectEndsTheRound) {
  OffscreenWarmup w;
  EXPECT_EQ(Frames(w, kWait + 2), Quiet(kWait) + "S0S1") << "part way through the draws";
  EXPECT_EQ(Frames(w, kWait, 3, 1), Quiet(kWait)) << "a new level waits again";
  EXPECT_EQ(Frames(w, 1, 3, 1), "S0") << "then starts from the first draw";

  EXPECT_EQ(Frames(w, 5, 3, 1, true), ".....") << "the effect's own frames warm it for real";
  EXPECT_EQ(Frames(w, 5, 3, 1), ".....") << "nothing is left to warm in this level";
  EXPECT_EQ(Frames(w, kWait + 1, 3, 2), Quiet(kWait) + "S0") << "until the next one";
}
