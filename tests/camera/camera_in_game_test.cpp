#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "../game/TinyWorld.h"
#include "engine/input/Input.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraRig.h"

namespace voxelle::testing {
namespace {

// The rig in a playing game, instead of the fixture's top-down camera.
struct RiggedWorld {
  TinyWorld w{{Level()}};
  CameraRig rig;

  static std::shared_ptr<Template> Level() {
    LevelBuilder b;
    b.Floor(-3, 3, -3, 3);
    b.PlayerPoint(0, 0);
    return b.Build();
  }
  RiggedWorld() {
    w.camera->gameObject().SetTag("Untagged");
    rig = CameraRig::Install(w.app.scene(), w.cube);
    w.camera = rig.camera;
    w.app.Step();
    w.levels->nextLevel = LevelData("w1", "0");
    w.game->StartGame();
    w.app.Step();
    // The stand-in level has no ground mesh to frame; give it an ordinary view.
    rig.follow->fieldOfView = rig.camera->fieldOfView = 60;
    w.app.RunFrames(5);
  }
  // A drag across the whole screen width on the rotation handle.
  void RotateQuarter() {
    const Vec2 start = w.app.runtime().input().pointerPosition();
    rig.rotation->StartRotation(nullptr);
    w.script.Drag(start, start - Vec2{rig.rotation->limitDrag, 0}, 10, false).Wait(180).Release();
    w.app.RunFrames(w.script.framesLeft() + 2);
  }
};

TEST(CameraInGame, AScreenUpSwipeRollsAwayFromTheViewerWhateverTheYaw) {
  struct Case {
    bool rotate;
    Vec3 away;
  };
  // Yaw 180 looks along +Z; a quarter turn to 270 looks along +X.
  for (Case k : {Case{false, {0, 0, 1}}, Case{true, {1, 0, 0}}}) {
    RiggedWorld r;
    ASSERT_NE(CameraFollow::Instance->targetView, nullptr);
    if (k.rotate) r.RotateQuarter();
    ASSERT_FALSE(CameraRotation::isRotation);
    const Vec3 before = r.w.cube->transform().position();
    r.w.DragBy({0, 80});  // straight up the screen
    r.w.Settle();
    const Vec3 moved = r.w.cube->transform().position() - before;
    EXPECT_NEAR(Vec3::Distance(moved, k.away), 0, 0.05f) << "rotated " << k.rotate;
  }
}

TEST(CameraInGame, NoSwipeIsTakenWhileTheLevelIsRotated) {
  RiggedWorld r;
  const Vec3 before = r.w.cube->transform().position();
  r.RotateQuarter();
  EXPECT_EQ(r.w.cube->transform().position(), before);
}

TEST(CameraInGame, TwoFingersSpreadZoomInBeforeTheFirstRollAndAfterIt) {
  for (bool rolledFirst : {false, true}) {
    RiggedWorld r;
    if (rolledFirst) r.w.Roll('D');
    const float before = r.rig.follow->fieldOfView;
    const Vec2 centre = r.w.ScreenOf(r.w.cube->transform().position());
    r.w.script.Pinch(centre, 100, 400, 20);
    r.w.app.RunFrames(r.w.script.framesLeft());
    EXPECT_LT(r.rig.follow->fieldOfView, before - 1) << (rolledFirst ? "after a roll" : "before any roll");
  }
}

// However fast two fingers spread at a low frame rate, the view stops
// narrowing where the cube would leave the screen, on every frame.
TEST(CameraInGame, AFastSpreadAtALowFrameRateKeepsTheCubeOnScreen) {
  RiggedWorld r;
  r.w.Roll('L');
  r.w.Roll('L');
  r.w.Roll('D');
  r.w.app.SetFrameDuration(0.1f);
  const Vec2 centre = r.w.ScreenOf(r.w.cube->transform().position());
  r.w.script.Pinch(centre, 40, 1200, 4);
  float narrowest = r.rig.camera->fieldOfView;
  for (int frame = 0; frame < 40; ++frame) {
    r.w.app.Step();
    narrowest = std::min(narrowest, r.rig.camera->fieldOfView);
    const Vec3 v = r.rig.camera->WorldToViewportPoint(r.w.cube->transform().position());
    ASSERT_TRUE(v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
        << "frame " << frame << ": the cube at " << v.x << "," << v.y << " with a view of "
        << r.rig.camera->fieldOfView;
  }
  EXPECT_LT(narrowest, 50.f) << "the spread zoomed in";
}

}  // namespace
}  // namespace voxelle::testing
