#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "engine/input/DesktopGestures.h"

namespace voxelle::testing {
namespace {

struct DesktopWorld : CameraWorld {
  DesktopGestures gestures;
  int pinches = 0, pans = 0;
  DesktopWorld() {
    input().AddSource(&gestures);
    rig.follow->PinchNotifier += Delegate<>([this] { ++pinches; });
    rig.follow->PanNotifier += Delegate<>([this] { ++pans; });
  }
  ~DesktopWorld() { input().RemoveSource(&gestures); }
};

TEST(DesktopGestures, TheWheelPinchesThroughTheTouchPath) {
  struct Case {
    float steps;
    bool narrows;
  };
  // Away from the user spreads the fingers: zoom in.
  for (Case k : {Case{3, true}, Case{-3, false}}) {
    DesktopWorld w;
    const float before = w.rig.follow->fieldOfView;
    w.script.Events({InputEvent::MouseMove({270, 480})}).Events({InputEvent::MouseWheel({0, k.steps})});
    w.app.RunFrames(4);
    EXPECT_TRUE(w.gestures.pinching());
    EXPECT_EQ(w.input().touchCount(), 2);
    w.app.RunFrames(20);
    EXPECT_FALSE(w.gestures.pinching());
    EXPECT_EQ(w.input().touchCount(), 0);
    EXPECT_GT(w.pinches, 0);
    EXPECT_EQ(w.rig.follow->fieldOfView < before, k.narrows) << k.steps;
    EXPECT_NE(w.rig.follow->fieldOfView, before);
  }
}

TEST(DesktopGestures, ARightDragPansWithTwoFingersAndALeftDragDoesNot) {
  DesktopWorld w;
  w.script.Events({InputEvent::MouseDown(0, {100, 300})});
  for (int i = 1; i <= 10; ++i) w.script.Events({InputEvent::MouseMove({100.f + 30.f * float(i), 300})});
  w.script.Events({InputEvent::MouseUp(0, {400, 300})});
  w.Play();
  w.app.RunFrames(3);
  EXPECT_EQ(w.pans, 0);
  EXPECT_EQ(w.rig.pivot->transform().localPosition(), Vec3::Zero());

  w.script.Events({InputEvent::MouseDown(1, {100, 300})});
  for (int i = 1; i <= 10; ++i) w.script.Events({InputEvent::MouseMove({100.f + 30.f * float(i), 300})});
  w.script.Wait(5).Events({InputEvent::MouseUp(1, {400, 300})});
  w.Play();
  w.app.RunFrames(3);
  EXPECT_GT(w.pans, 0);
  EXPECT_LT(Vec3::Dot(w.rig.pivot->transform().localPosition(), w.rig.camera->transform().right()), -1.f);
  EXPECT_FALSE(w.gestures.panning());
  EXPECT_EQ(w.input().touchCount(), 0);
}

}  // namespace
}  // namespace voxelle::testing
