#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/HeadlessApp.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/RectTransform.h"
#include "game/level/ObjectMove.h"

using namespace voxelle;

TEST(ObjectMove, ShuttlesBetweenItsEndsAndResumesAfterADisplacement) {
  HeadlessApp app;
  SceneObject* o = app.scene().CreateObject("cloud");
  auto* m = o->AddComponent<ObjectMove>();
  m->moveDirection = MoveDirection::up;
  m->distance = 1;
  m->moveSpeed = 6;  // 0.1 a frame
  app.RunFrames(10);  // ten steps up
  EXPECT_NEAR(o->transform().position().y, 1, 1e-4);
  app.RunFrames(10);
  EXPECT_NEAR(o->transform().position().y, 0, 1e-4) << "it turns round at the end";
  app.RunFrames(5);
  // Pushed aside by other code, it glides to the end it was heading for, then goes on.
  o->transform().SetPosition({0, -2, 0});
  app.RunFrames(30);
  EXPECT_NEAR(o->transform().position().y, 1, 1e-3);
  app.RunFrames(10);
  EXPECT_NEAR(o->transform().position().y, 0, 1e-3);
  app.RunFrames(10);
  m->RefreshArchor();
  app.RunFrames(10);
  EXPECT_NEAR(o->transform().position().y, 2, 1e-3) << "after RefreshArchor the run starts where it stands";
}

TEST(ObjectMove, WithNoAxisItNeverMoves) {
  HeadlessApp app;
  SceneObject* o = app.scene().CreateObject("still");
  o->transform().SetPosition({3, 4, 5});
  auto* m = o->AddComponent<ObjectMove>();
  m->moveDirection = MoveDirection::none;
  app.RunFrames(30);
  EXPECT_TRUE(o->transform().position() == Vec3(3, 4, 5));
}

TEST(ObjectRotation, SpinsSteadilyOrSwingsWithinTwiceItsSpeed) {
  for (const bool widget : {false, true}) {
    SCOPED_TRACE(widget ? "an interface element" : "a scene object");
    HeadlessApp app;
    SceneObject* spin = app.scene().CreateObject("spin");
    spin->AddComponent<ObjectRotation>()->speed = 90;
    SceneObject* swing = app.scene().CreateObject("swing");
    if (widget) swing->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {100, 100});
    auto* r = swing->AddComponent<ObjectRotation>();
    r->speed = 90;
    r->loop = true;
    float lo = 0, hi = 0, total = 0;
    for (int i = 0; i < 60 * 13; ++i) {
      app.Step();
      total += 90.f / 60.f;
      const float y = Mathf::DeltaAngle(0, swing->transform().localEulerAngles().y);
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::Repeat(total, 360), spin->transform().localEulerAngles().y), 0, 0.5f);
    EXPECT_LE(hi - lo, 180.5f);
    EXPECT_GE(hi - lo, 170.f);
  }
}

// A piece set at a slant (a key lying tipped, a sign leaning) keeps its
// pitch and roll while it spins: only the yaw grows, a second's worth of
// speed each second, however it was tipped.
TEST(ObjectRotation, ATippedPieceKeepsItsTiltWhileItsYawGrows) {
  const Vec3 tilts[] = {{0, 0, 0}, {30, 10, 0}, {0, 200, 25}, {-60, 45, 80}, {120, 0, 0}};
  for (const Vec3 tilt : tilts) {
    SCOPED_TRACE(::testing::Message() << tilt.x << ", " << tilt.y << ", " << tilt.z);
    HeadlessApp app;
    SceneObject* o = app.scene().CreateObject("key");
    o->transform().SetLocalEulerAngles(tilt);
    o->AddComponent<ObjectRotation>()->speed = 90;
    app.RunFrames(1);  // Start
    const Quat started = o->transform().localRotation();
    app.RunFrames(60 * 3);
    // 270 degrees of yaw on top of where it stood after its first frame.
    const Quat want = Quat::AngleAxis(270, Vec3::Up()) * started;
    EXPECT_GT(std::fabs(Quat::Dot(o->transform().localRotation(), want)), 1.f - 1e-5f);
    EXPECT_NEAR(Vec3::Dot(o->transform().up(), Vec3::Up()), Vec3::Dot(Quat::Euler(tilt.x, 0, tilt.z) * Vec3::Up(), Vec3::Up()),
                1e-4f)
        << "the tilt from the vertical is kept";
  }
}

TEST(DestroyWithTime, RemovesAnEffectAfterFiveSecondsByDefault) {
  HeadlessApp app;
  SceneObject* fx = app.scene().CreateObject("splash");
  fx->AddComponent<DestroyWithTime>();
  Ref<SceneObject> ref(fx);
  app.RunSeconds(4.9f);
  EXPECT_TRUE(ref);
  app.RunSeconds(0.2f);
  EXPECT_FALSE(ref);
}
