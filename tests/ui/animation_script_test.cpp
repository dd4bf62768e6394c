#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/view/MeshRenderer.h"
#include "game/ui/AnimationScript.h"

using namespace voxelle;

namespace {

class Runner : public Behaviour {
  VOXELLE_COMPONENT(Runner)
};

class AnimationScriptTest : public ::testing::Test {
 protected:
  AnimationScriptTest() {
    obj = app.scene().CreateObject("Target");
    runner = obj->AddComponent<Runner>();
    app.Step();
  }
  long long Frame() { return app.runtime().time().frameCount; }
  // Runs frames while the runner has a sequence going; the frames run.
  int RunOut(int limit = 1000) {
    int n = 0;
    while (app.scene().sequences().ActiveCount() > 0 && n < limit) {
      app.Step();
      ++n;
    }
    return n;
  }

  HeadlessApp app;
  SceneObject* obj = nullptr;
  Runner* runner = nullptr;
};

NoneDelegate Counter(int& n) {
  NoneDelegate d;
  d += Delegate<>([&n] { ++n; });
  return d;
}

}  // namespace

TEST_F(AnimationScriptTest, ShakeStaysWithinTheOffsetAndReturns) {
  obj->transform().SetLocalPosition({3, 4, 5});
  int starts = 0, ends = 0;
  runner->StartCoroutine(AnimationScript::Shake(obj, 12, 0, Counter(starts), Counter(ends)));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1) << "duration 0: start and end in the same frame";
  EXPECT_TRUE(obj->transform().localPosition() == Vec3(3, 4, 5));

  runner->StartCoroutine(AnimationScript::Shake(obj, 12, 0.3f, Counter(starts), Counter(ends)));
  bool moved = false;
  for (int i = 0; i < 17 && ends == 1; ++i) {
    app.Step();
    const Vec3 d = obj->transform().localPosition() - Vec3(3, 4, 5);
    EXPECT_LE(std::fabs(d.x), 12.f);
    EXPECT_LE(std::fabs(d.y), 12.f);
    EXPECT_LE(std::fabs(d.z), 12.f);
    moved = moved || d.SqrMagnitude() > 1;
  }
  EXPECT_TRUE(moved);
  RunOut();
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(obj->transform().localPosition() == Vec3(3, 4, 5));
}

TEST_F(AnimationScriptTest, NumberChangeEasesTowardTheEndEveryTenthOfASecond) {
  struct Case {
    int from, to;
    float time;
    std::vector<int> reported;
  };
  const Case cases[] = {
      {100, 0, 0.5f, {80, 48, 19, 3, 0}},
      {0, 1, 1.f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {5, 5, 1.f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    std::vector<int> got;
    std::vector<long long> frames;
    IntDelegate report;
    report += Delegate<int>([&](int v) {
      got.push_back(v);
      frames.push_back(Frame());
    });
    const long long start = Frame();
    runner->StartCoroutine(AnimationScript::NumberChange(c.from, c.to, c.time, report));
    RunOut();
    EXPECT_EQ(got, c.reported);
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_NEAR(double(frames[i] - start), 6.0 * double(i + 1), 1.0);
  }
}

TEST_F(AnimationScriptTest, ScaleReachesTheTargetThenReturnsToItsStart) {
  obj->transform().SetLocalScale({1, 1, 1});
  obj->SetActive(true);
  int ends = 0;
  float largest = 0;
  runner->StartCoroutine(AnimationScript::Scale(obj, {2, 2, 2}, 0.1f, Counter(ends)));
  for (int i = 0; i < 30 && ends == 0; ++i) {
    largest = std::max(largest, obj->transform().localScale().x);
    app.Step();
  }
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(largest, 2.f, 1e-5f) << "ten steps of 0.1 reach the target";
  EXPECT_TRUE(obj->transform().localScale() == Vec3(1, 1, 1));
}

TEST_F(AnimationScriptTest, ScaleInOutEndsHiddenAtItsStartScale) {
  SceneObject* child = obj->CreateChild("Preview");
  child->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  child->SetActive(false);
  runner->StartCoroutine(AnimationScript::ScaleInOut(child, {1, 1, 1}));
  EXPECT_TRUE(child->activeSelf());
  const int frames = RunOut();
  // The scale vector moves 1 unit a second: 0.5·√3 up, a 0.5 s hold, the same down.
  EXPECT_NEAR(frames, 52 + 30 + 52, 3);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_TRUE(child->transform().localScale() == Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(AnimationScriptTest, ScaleYaxisStretchesForASecondAndReturns) {
  obj->transform().SetLocalScale({1, 1, 1});
  runner->StartCoroutine(AnimationScript::ScaleYaxis(obj, 0.5f, 0.05f));
  float tallest = 0;
  int frames = 0;
  while (app.scene().sequences().ActiveCount() > 0 && frames < 400) {
    app.Step();
    ++frames;
    tallest = std::max(tallest, obj->transform().localScale().y);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.f);
  }
  EXPECT_NEAR(frames, 120, 3) << "one second out, one second back";
  EXPECT_FLOAT_EQ(tallest, 1.5f);
  EXPECT_TRUE(obj->transform().localScale() == Vec3(1, 1, 1));
}

TEST_F(AnimationScriptTest, ChangeColorBlinksAndAlwaysEndsWhite) {
  auto* render = obj->AddComponent<MeshRenderer>();
  const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  runner->StartCoroutine(AnimationScript::ChangeColor(render, red, blue, 1.f));
  std::vector<Rgba> seen;
  while (app.scene().sequences().ActiveCount() > 0 && seen.size() < 200) {
    app.Step();
    seen.push_back(render->material().color());
  }
  EXPECT_NEAR(double(seen.size()), 60.0, 2.0);
  bool bluish = false;
  for (const Rgba& c : seen) bluish = bluish || (c.b > 0.5f && c.r < 0.5f);
  EXPECT_TRUE(bluish) << "the target alternates toward the end colour";
  EXPECT_TRUE(render->material().color() == Rgba::White());
}
