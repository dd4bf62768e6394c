#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include "engine/app/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweener.h"

namespace voxelle {
using voxelle::testing::ExpectNear;
namespace {

struct TweenScene {
  HeadlessApp app;
  SceneObject* parent = app.scene().CreateObject("Parent");
  SceneObject* box = app.scene().CreateObject("Box", parent);
  TweenScene() {
    parent->transform().SetPosition({10, 0, 0});
    box->transform().SetLocalPosition({1, 2, 3});
    app.Step();
  }
  // Frames of exactly `seconds` at the fixed frame rate.
  void Run(float seconds) { app.RunFrames(int(seconds * 60.f + 0.5f)); }
};

TEST(Tweener, OnceMovesInTheObjectsOwnAxesAndStopsExactlyOnTheEnd) {
  TweenScene s;
  s.box->transform().SetLocalEulerAngles({0, 90, 0});  // own right is the parent's −z
  Tweener::Current().MoveBy(*s.box, {2, 0, 0}, 1.f, Ease::InOutQuad, LoopType::Once);
  s.Run(0.5f);
  ExpectNear(s.box->transform().localPosition(), {1, 2, 2});  // half way at half time
  s.Run(0.6f);
  ExpectNear(s.box->transform().localPosition(), {1, 2, 1}, 1e-5f);
  EXPECT_EQ(Tweener::Current().Count(), 0u);
}

TEST(Tweener, LoopModesRepeatTheRun) {
  struct Case {
    LoopType loop;
    float at;
    float y;  // rise at that time, linear over one second
  } cases[] = {
      {LoopType::PingPong, 0.25f, 0.25f}, {LoopType::PingPong, 1.f, 1.f},  {LoopType::PingPong, 1.5f, 0.5f},
      {LoopType::PingPong, 2.f, 0.f},     {LoopType::PingPong, 2.25f, 0.25f}, {LoopType::Loop, 1.25f, 0.25f},
      {LoopType::Loop, 2.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.loop)) + " at " + std::to_string(c.at));
    TweenScene s;
    Tweener::Current().MoveBy(*s.box, {0, 1, 0}, 1.f, Ease::Linear, c.loop);
    s.Run(c.at);
    EXPECT_NEAR(s.box->transform().localPosition().y, 2.f + c.y, 1e-3f);
    EXPECT_EQ(Tweener::Current().Count(), 1u);  // loops go on for ever
  }
}

TEST(Tweener, NamedFormBobsLikeTheIconNotice) {
  TweenScene s;
  Tweener::Current().MoveBy(*s.box, {0, 0.2f, 0}, 0.5f, "easeInOutQuad", "pingPong");
  s.Run(0.5f);
  EXPECT_NEAR(s.box->transform().localPosition().y, 2.2f, 1e-4f);
  s.Run(0.25f);
  EXPECT_NEAR(s.box->transform().localPosition().y, 2.1f, 1e-4f);
  s.Run(0.25f);
  EXPECT_NEAR(s.box->transform().localPosition().y, 2.f, 1e-4f);
}

TEST(Tweener, StopAllLeavesObjectsWhereTheyStand) {
  TweenScene s;
  SceneObject* other = s.app.scene().CreateObject("Other");
  Tweener& t = Tweener::Current();
  t.MoveBy(*s.box, {0, 1, 0}, 1.f, Ease::Linear, LoopType::PingPong);
  t.MoveBy(*other, {1, 0, 0}, 1.f, Ease::Linear, LoopType::Loop);
  s.Run(0.5f);
  t.StopAll();
  const Vec3 here = s.box->transform().localPosition();
  s.Run(1.f);
  ExpectNear(s.box->transform().localPosition(), here);
  EXPECT_NEAR(here.y, 2.5f, 1e-3f);
  EXPECT_FALSE(t.IsTweening(*s.box));
  EXPECT_FALSE(t.IsTweening(*other));
}

TEST(Tweener, WaitsWhileInactiveAndForgetsDestroyedObjects) {
  TweenScene s;
  SceneObject* doomed = s.app.scene().CreateObject("Doomed");
  Tweener& t = Tweener::Current();
  t.MoveBy(*s.box, {0, 1, 0}, 1.f, Ease::Linear, LoopType::Once);
  t.MoveBy(*doomed, {0, 1, 0}, 1.f, Ease::Linear, LoopType::Loop);
  s.Run(0.25f);
  s.parent->SetActive(false);
  s.Run(1.f);
  s.parent->SetActive(true);
  EXPECT_NEAR(s.box->transform().localPosition().y, 2.25f, 1e-3f);
  s.app.scene().Destroy(doomed);
  s.Run(0.5f);
  EXPECT_NEAR(s.box->transform().localPosition().y, 2.75f, 1e-3f);
  EXPECT_EQ(t.Count(), 1u);
}

TEST(Tweener, ARunOfNoLengthLandsAtOnce) {
  TweenScene s;
  Tweener::Current().MoveBy(*s.box, {0, 0, 5}, 0.f, Ease::InBack, LoopType::PingPong);
  ExpectNear(s.box->transform().localPosition(), {1, 2, 8});
  EXPECT_EQ(Tweener::Current().Count(), 0u);
}

TEST(Tweener, OneServicePerScene) {
  HeadlessApp app;
  Tweener& a = Tweener::Current();
  EXPECT_EQ(&a, &Tweener::Current());
  EXPECT_EQ(Tweener::Find(), &a);
  HeadlessApp next;  // a new game starts with no service
  EXPECT_EQ(Tweener::Find(), nullptr);
}

}  // namespace
}  // namespace voxelle
