#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

using namespace voxelle;
using voxelle::testing::ExpectNear;


TEST(Rotation, FollowsTheLeftHandedYUpConvention) {
  struct Case {
    const char* what;
    Quat q;
    Vec3 in, out;
  };
  const Case cases[] = {
      {"+90 about +X turns +Y toward +Z", Quat::AngleAxis(90, Vec3::Right()), Vec3::Up(), Vec3::Forward()},
      {"+90 about +Y turns +Z toward +X", Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
      {"+90 about +Z turns +X toward +Y", Quat::AngleAxis(90, Vec3::Forward()), Vec3::Right(), Vec3::Up()},
      {"-90 about +X turns +Y toward -Z", Quat::AngleAxis(-90, Vec3::Right()), Vec3::Up(), Vec3::Back()},
      // Z first, then X, then Y: (0,0,1) is untouched by Z=90, X=90 sends it to -Y, Y=90 leaves -Y.
      {"Euler applies Z, then X, then Y", Quat::Euler(90, 90, 90), Vec3::Forward(), Vec3::Down()},
      {"Euler(0, 90, 0) faces right", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(c.q * c.in, c.out);
  }
}

TEST(Rotation, EulerAnglesReadBackWhatWasSet) {
  const Vec3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 200, 0}, {10, 20, 30}, {80, 270, 350}, {300, 45, 120}};
  for (const Vec3 e : angles) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
    const Vec3 back = Quat::Euler(e).EulerAngles();
    EXPECT_TRUE(Quat::Euler(back) == Quat::Euler(e));
    ExpectNear(back, e, 2e-3f);
  }
}

TEST(Rotation, LookRotationPointsForwardAtTheTarget) {
  const Vec3 dir = Vec3(1, -1, 2).Normalized();
  const Quat q = Quat::LookRotation(dir);
  ExpectNear(q * Vec3::Forward(), dir);
  EXPECT_GT(Vec3::Dot(q * Vec3::Up(), Vec3::Up()), 0.f);
}

TEST(SmoothDamp, MatchesTheCriticallyDampedStep) {
  // One step by hand: T = 0.3, dt = 1/60, from 0 toward 10, at rest.
  const float omega = 2.f / 0.3f, x = omega / 60.f;
  const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = -10.f, temp = (omega * change) / 60.f;
  float v = 0;
  const float r = Mathf::SmoothDamp(0, 10, v, 0.3f, 1.f / 60.f);
  EXPECT_FLOAT_EQ(r, 10.f + (change + temp) * k);
  EXPECT_FLOAT_EQ(v, (0.f - omega * temp) * k);
}

TEST(SmoothDamp, NeverPassesTheTarget) {
  struct Case {
    float from, to, velocity, smoothTime, dt;
  };
  // Large frame times and incoming speed toward the target are where a naive step overshoots.
  const Case cases[] = {{0, 10, 0, 0.3f, 1 / 60.f}, {10, 0, -50, 0.1f, 0.5f}, {0, 1, 200, 0.05f, 0.2f},
                        {5, -5, 0, 0.00001f, 1 / 30.f}, {-3, 7, 0, 1.f, 2.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << "->" << c.to);
    float cur = c.from, v = c.velocity;
    const float sign = c.to > c.from ? 1.f : -1.f;
    for (int i = 0; i < 600; ++i) {
      cur = Mathf::SmoothDamp(cur, c.to, v, c.smoothTime, c.dt);
      ASSERT_LE((cur - c.to) * sign, 0.f) << "passed the target at step " << i;
    }
    EXPECT_NEAR(cur, c.to, 1e-3f);
  }
}

TEST(SmoothDamp, VectorStopsOnTheTargetWithZeroVelocity) {
  Vec3 v{100, 0, 0};
  const Vec3 r = Mathf::SmoothDamp(Vec3{0, 0, 0}, Vec3{1, 0, 0}, v, 0.05f, 0.5f);
  EXPECT_TRUE(r == Vec3(1, 0, 0));
  EXPECT_TRUE(v == Vec3::Zero());
}

TEST(SmoothDamp, AngleTakesTheShortWayRound) {
  float v = 0, a = 350;
  for (int i = 0; i < 10; ++i) a = Mathf::SmoothDampAngle(a, 10, v, 0.2f, 1 / 60.f);
  EXPECT_GT(a, 350.f);  // went up through 360, not down through 180
  for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 10, v, 0.2f, 1 / 60.f);
  EXPECT_NEAR(Mathf::Repeat(a, 360), 10.f, 1e-2f);
}

TEST(Interpolation, ClampsAndLands) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_TRUE(Mathf::Lerp(Rgba::Black(), Rgba::White(), 2) == Rgba::White());
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1, 0.3f), 1.f);
  EXPECT_TRUE(Mathf::MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0.1f, 0}, 5) == Vec3(0, 0.1f, 0));
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 10 * 0.0625f * 2.5f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Equality, VectorsWithinTheTinyToleranceAreEqual) {
  EXPECT_TRUE(Vec3(1, 2, 3) == Vec3(1, 2, 3.000001f));
  EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.0001f));
  EXPECT_TRUE(Rgba(1, 0, 0, 1) == Rgba(1, 0, 0.000001f, 1));
}

TEST(Angles, DeltaAngleIsTheShortestSignedDifference) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
}
