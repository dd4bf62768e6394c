// Gestures on an open field in the real game scene, at 60 frames a second:
// the release is judged from what the finger did, a diagonal names no edge,
// and a finger that keeps moving keeps rolling.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelWorld.h"
#include "engine/input/ScriptedInput.h"
#include "engine/view/Camera.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerControl.h"
#include "game/ui/OptionUI.h"
#include "engine/core/Api.h"

namespace voxelle::testing {
namespace {

struct Field {
  LevelWorld w{{"open_field.json"}};
  ScriptedInput script{w.app.runtime().input()};
  Field() {
    w.Start(0);
    w.app.RunFrames(60);
  }
  Vec2 CubeOnScreen() const {
    const Vec3 s = w.game.camera->WorldToScreenPoint(w.Cube());
    return {s.x, s.y};
  }
  int Steps() { return w.All<CountStep>().front()->countStep; }
  // Runs the script out, then long enough for any roll and turn to finish.
  void Settle() {
    w.app.RunFrames(script.framesLeft() + 120);
  }
};

TEST(SwipeFeel, AReleaseIsJudgedFromTheGestureNotFromHowFarTheCubeHasTipped) {
  struct Case {
    const char* what;
    float pixels;  // up the screen
    int frames;    // of movement before the release
    int hold;      // frames held still before the release
    int rolls;
  };
  // The swipe setting is 100 px for a full roll, 5 px before the cube tips.
  const Case cases[] = {
      {"a 0.05 s flick of 100 px (the tilt has reached 17 degrees)", 100, 3, 0, 1},
      {"a 0.1 s flick of 250 px", 250, 6, 0, 1},
      {"a 0.05 s flick of 30 px: fast, past three start distances", 30, 3, 0, 1},
      {"a slow drag held at 20 degrees", 24, 40, 30, 0},
      {"a slow drag held at 45 degrees", 52, 40, 30, 1},
      {"a 0.05 s twitch of 12 px", 12, 3, 0, 0},
  };
  for (const Case& c : cases) {
    Field f;
    const Vec3 before = f.w.Cube();
    const Vec2 from = f.CubeOnScreen();
    f.script.Drag(from, from + Vec2{0, c.pixels}, c.frames, false).Wait(c.hold).Release();
    f.Settle();
    EXPECT_EQ(f.Steps(), c.rolls) << c.what;
    const float moved = Vec3::Distance(f.w.Cube(), before);
    EXPECT_NEAR(moved, float(c.rolls), 0.05f) << c.what;
  }
}

TEST(SwipeFeel, ADragAlongTheDiagonalRollsNothingAndOneOffItRollsItsAxis) {
  struct Case {
    float degrees;  // from the screen's horizontal
    int rolls;
  };
  for (const Case c : {Case{45, 0}, Case{60, 1}, Case{30, 1}, Case{0, 1}}) {
    Field f;
    const Vec2 from = f.CubeOnScreen();
    const float a = c.degrees * 3.14159265f / 180.f;
    f.script.Drag(from, from + Vec2{std::cos(a), std::sin(a)} * 160.f, 20, false).Wait(40).Release();
    f.Settle();
    EXPECT_EQ(f.Steps(), c.rolls) << c.degrees << " degrees";
  }
}

TEST(SwipeFeel, AFingerThatKeepsMovingRollsAgainAfterEachTurnAndStopsWhenItRests) {
  Field f;
  const Vec2 from = f.CubeOnScreen();
  // 360 px over 1.5 s, with a still frame now and then as a slow finger has.
  f.script.Drag(from, from + Vec2{0, 360}, 90, false);
  f.w.app.RunFrames(f.script.framesLeft());
  const int whileMoving = f.Steps();
  EXPECT_GE(whileMoving, 2);
  // Resting: no more rolls, however long the finger stays down.
  f.script.Wait(120).Release();
  f.Settle();
  EXPECT_LE(f.Steps(), whileMoving + 1) << "only the roll already under way may finish";
}

}  // namespace
}  // namespace voxelle::testing

namespace voxelle::testing {
namespace {

TEST(SwipeFeel, TheAutoplayWinsAtEverySwipeSetting) {
  for (float swipe : {PlayerControl::kMinSwipe, 100.f, PlayerControl::kMaxSwipe}) {
    LevelWorld w({"mover_bridge.json"});
    GamePrefs().SetFloat(OptionUI::KEY_SWIPE, swipe);
    w.Start(0);
    PlayerControl::Instance->SetSwipe();
    ASSERT_FLOAT_EQ(PlayerControl::Instance->limitDrag, swipe);
    EXPECT_EQ(w.Play("DDDD").result, "win") << "swipe setting " << swipe;
  }
}

}  // namespace
}  // namespace voxelle::testing
