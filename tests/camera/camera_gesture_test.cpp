#include <gtest/gtest.h>

#include <algorithm>

#include "CameraWorld.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/PointerEventData.h"
#include "engine/widgets/RectTransform.h"
#include "game/player/PlayerState.h"

namespace voxelle::testing {
namespace {

// Plays the script frame by frame, calling `each` after every frame.
template <typename F>
void PlayEach(CameraWorld& w, F each) {
  while (!w.script.done()) {
    w.app.Step();
    each();
  }
}

TEST(CameraPinch, TheDesiredViewStaysWithin20And70) {
  CameraWorld w;
  int pinches = 0;
  w.rig.follow->PinchNotifier += Delegate<>([&] { ++pinches; });
  struct Case {
    float from, to, bound;
  };
  // Pinching widens the view, spreading narrows it.
  for (Case k : {Case{20000, 10, 70}, Case{10, 20000, 20}}) {
    w.script.Pinch({270, 480}, k.from, k.to, 30);
    float lo = 1e9f, hi = -1e9f;
    PlayEach(w, [&] {
      lo = std::min(lo, w.rig.follow->fieldOfView);
      hi = std::max(hi, w.rig.follow->fieldOfView);
    });
    EXPECT_GE(lo, 20.f);
    EXPECT_LE(hi, 70.f);
    EXPECT_FLOAT_EQ(w.rig.follow->fieldOfView, k.bound);
    EXPECT_FALSE(PlayerState::isLockController);
  }
  EXPECT_GT(pinches, 50);
}

TEST(CameraPinch, IsOffWhileTheLevelIsRotated) {
  CameraWorld w;
  const float before = w.rig.follow->fieldOfView;
  w.rig.rotation->ButtonClick(0);
  w.script.Pinch({270, 480}, 5000, 10, 10);
  w.Play();
  EXPECT_FLOAT_EQ(w.rig.follow->fieldOfView, before);
}

TEST(CameraPan, TwoFingersMoveThePivotAndOneFingerNever) {
  CameraWorld w;
  int pans = 0;
  w.rig.follow->PanNotifier += Delegate<>([&] { ++pans; });
  w.script.Drag({100, 300}, {400, 600}, 20);
  w.Play();
  EXPECT_EQ(w.rig.pivot->transform().localPosition(), Vec3::Zero());
  EXPECT_EQ(pans, 0);

  w.script.Pan({100, 300}, {400, 300}, 20);
  w.Play();
  EXPECT_GT(pans, 0);
  // The fingers went right: the pivot goes toward the camera's left.
  const Vec3 moved = w.rig.pivot->transform().localPosition();
  EXPECT_LT(Vec3::Dot(moved, w.rig.camera->transform().right()), -1.f);

  // A rotation brings the pivot back to the followed point.
  w.rig.rotation->ButtonClick(0);
  w.app.RunFrames(240);
  EXPECT_LT(w.rig.pivot->transform().localPosition().Magnitude(), 0.01f);
}

TEST(CameraRotation, AFullWidthDragTurnsAQuarterAndBackReturns) {
  CameraWorld w;
  int rotates = 0;
  w.rig.follow->RotateNotifier += Delegate<>([&] { ++rotates; });
  const Vec2 start = w.input().pointerPosition();
  const float width = float(w.app.runtime().screen().width);
  ASSERT_FLOAT_EQ(w.rig.rotation->limitDrag, width);
  ASSERT_NEAR(w.yaw(), 180, 1e-3f);

  w.rig.rotation->StartRotation(nullptr);
  EXPECT_TRUE(CameraRotation::isRotation);
  // Leftward drags turn positively.
  w.script.Drag(start, start - Vec2{width, 0}, 10, false).Wait(180);
  w.Play();
  EXPECT_NEAR(w.yaw(), 270, 0.05f);
  EXPECT_GT(rotates, 100);
  // The camera orbits with the pivot and keeps aiming at it.
  const Vec3 toPivot = (w.rig.pivot->transform().position() - w.rig.camera->transform().position()).Normalized();
  EXPECT_GT(Vec3::Dot(toPivot, w.rig.camera->transform().forward()), 0.9999f);
  EXPECT_NEAR(w.rig.camera->transform().position().x, -16.f * std::cos(52.f * Mathf::kDeg2Rad), 0.05f);

  w.script.Continue(start, 10).Wait(180).Release();
  w.Play();
  EXPECT_NEAR(w.yaw(), 180, 0.05f);
  EXPECT_FALSE(CameraRotation::isRotation);
}

TEST(CameraRotation, TheCompassSpansTheStripAndTheFirstPointerIsKept) {
  CameraWorld w;
  Scene& s = w.app.scene();
  SceneObject* first = s.CreateObject("Pointer");
  auto* anchor = first->AddComponent<RectTransform>();
  anchor->SetAnchoredPosition({0, 33});
  SceneObject* second = s.CreateObject("Other");
  auto* otherAnchor = second->AddComponent<RectTransform>();

  w.rig.rotation->StartRotation(first);
  w.rig.rotation->StartRotation(second);  // ignored while rotating
  struct Case {
    float yaw, x;
  };
  for (Case k : {Case{180, 0}, Case{0, 550}, Case{90, 275}, Case{270, -275}, Case{359.5f, -548.47f}}) {
    w.rig.pivot->transform().SetEulerAngles({0, k.yaw, 0});
    w.rig.rotation->ButtonClick(0);
    w.app.Step();
    EXPECT_NEAR(anchor->anchoredPosition().x, k.x, 0.05f) << k.yaw;
    EXPECT_FLOAT_EQ(anchor->anchoredPosition().y, 33);
  }
  EXPECT_EQ(otherAnchor->anchoredPosition(), Vec2{});
}

TEST(CameraRotation, AHeldButtonTurnsByItsSpeedEachFrame) {
  CameraWorld w;
  w.script.Hold({10, 10}, 120);
  w.app.Step();
  w.rig.rotation->ButtonClick(-1);
  w.app.RunFrames(10);
  // The aim runs 20° a frame from the yaw the button found; the smoothed yaw
  // trails it, turning the same way with no jump first.
  const float turned = Mathf::DeltaAngle(180.f, w.yaw());
  EXPECT_LT(turned, -5.f);
  EXPECT_GT(turned, -200.f);
  w.Play();
  EXPECT_FALSE(CameraRotation::isRotation);
}

}  // namespace
}  // namespace voxelle::testing

namespace voxelle::testing {
namespace {

TEST(CameraRotation, APressOnTheHandleStartsTheDragWithItsCompassPointer) {
  CameraWorld w;
  SceneObject* pointer = w.app.scene().CreateObject("Pointer");
  auto* anchor = pointer->AddComponent<RectTransform>();
  auto* handle = w.app.scene().CreateObject("Handle")->AddComponent<EventTrigger>();
  CameraRig::BindRotationHandle(*w.rig.rotation, *handle, pointer);
  w.rig.pivot->transform().SetEulerAngles({0, 90, 0});
  handle->OnPointerDown(PointerEventData{});
  EXPECT_TRUE(CameraRotation::isRotation);
  w.app.Step();
  EXPECT_NEAR(anchor->anchoredPosition().x, 275, 0.5f);
}

}  // namespace
}  // namespace voxelle::testing
