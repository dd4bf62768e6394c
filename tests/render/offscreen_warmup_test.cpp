// When the screen effect's path is warmed up: after each new set of static
// blocks and a quiet wait, the target a buffer a frame, the scene's draws in
// windows until all are covered, the effect's program once, then nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/OffscreenWarmup.h"

using namespace voxelle;
using Kind = OffscreenWarmup::Step::Kind;

namespace {

// What a renderer would answer: the target is whole after `targetSteps`
// steps, and the scene has `sceneDraws` draws.
struct Driver {
  int targetSteps = 2;
  int sceneDraws = 3;
  int made = 0;

  // One frame: the step as a letter (. none, T target, S<first> scene, E effect).
  std::string Frame(OffscreenWarmup& w, int changes, bool shown) {
    const OffscreenWarmup::Step s = w.Next(changes, shown);
    switch (s.kind) {
      case Kind::None:
        return ".";
      case Kind::Target:
        w.Prepared(++made >= targetSteps);
        return "T";
      case Kind::SceneDraws:
        w.Probed(sceneDraws);
        return "S" + std::to_string(s.first);
      case Kind::Effect:
        return "E";
    }
    return "?";
  }
};

std::string Frames(OffscreenWarmup& w, Driver& d, int frames, int changes = 0, bool shown = false) {
  std::string out;
  for (int i = 0; i < frames; ++i) out += d.Frame(w, changes, shown);
  return out;
}

std::string Quiet(int frames) { return std::string(std::size_t(frames), '.'); }

constexpr int kWait = OffscreenWarmup::kQuietFrames;

}  // namespace

TEST(OffscreenWarmup, WaitsThenMakesTheTargetThenProbesEveryDrawThenTheEffectOnce) {
  static_assert(OffscreenWarmup::kDrawsPerFrame == 1, "the expected windows below are one draw each");
  struct Case {
    const char* what;
    int targetSteps, sceneDraws;
    std::string after;  // the frames after the quiet wait
  };
  const std::vector<Case> cases = {
      {"two buffers, three draws", 2, 3, "TTS0S1S2E...."},
      {"a scene without draws still warms the effect", 2, 0, "TTS0E...."},
      {"a target already whole", 1, 2, "TS0S1E...."},
  };
  for (const Case& c : cases) {
    OffscreenWarmup w;
    Driver d{c.targetSteps, c.sceneDraws};
    EXPECT_EQ(Frames(w, d, kWait), Quiet(kWait)) << c.what;
    std::string after;
    for (std::size_t i = 0; i < c.after.size();) {
      const std::string f = d.Frame(w, 0, false);
      after += f;
      i += f.size();
    }
    EXPECT_EQ(after, c.after) << c.what;
  }
}

TEST(OffscreenWarmup, ANewSetOfBlocksStartsAgainAndShowingTheEffectEndsTheRound) {
  OffscreenWarmup w;
  Driver d;
  Frames(w, d, kWait + 3);  // part way through the draws
  EXPECT_EQ(Frames(w, d, kWait - 1, 1), Quiet(kWait - 1)) << "a new level waits again";
  EXPECT_EQ(Frames(w, d, 2, 1), ".T") << "and starts from the target (whole by now: one step)";
  EXPECT_EQ(Frames(w, d, 1, 1), "S0") << "then from the first draw";

  EXPECT_EQ(Frames(w, d, 5, 1, true), ".....") << "the effect's own frames warm it for real";
  EXPECT_EQ(Frames(w, d, 5, 1), ".....") << "nothing is left to warm in this level";
  EXPECT_EQ(Frames(w, d, kWait + 1, 2), Quiet(kWait) + "T") << "until the next one";
}
