#include <gtest/gtest.h>

#include "MapWorld.h"
#include "engine/core/Scene.h"

namespace voxelle::testing {
namespace {

TEST(Strip, CharacterIdIsTheNearestButtonAndTheLaterOneOnATie) {
  HeadlessApp app;
  Scene& s = app.scene();
  SceneObject* panel = s.CreateObject("Panel");
  SceneObject* centre = s.CreateObject("Centre");
  auto* scroll = s.CreateObject("Scroll")->AddComponent<Scrollview3D>();
  scroll->panel = panel;
  scroll->center = centre;
  for (float x : {200.f, 300.f, 400.f}) {
    SceneObject* b = panel->CreateChild("b");
    b->transform().SetLocalPosition({x, 0, 0});
    scroll->bttn.emplace_back(b);
  }
  struct Case {
    float centre;
    int id;
  };
  for (Case k : {Case{250, 1}, Case{350, 2}, Case{290, 1}, Case{-50, 0}, Case{1000, 2}}) {
    centre->transform().SetLocalPosition({k.centre, 0, 0});
    app.Step();
    EXPECT_EQ(scroll->characterID, k.id) << k.centre;
    EXPECT_FLOAT_EQ(scroll->distReposition[0], k.centre - 200.f);
  }
}

TEST(Strip, ALiftedFingerLeavesTheStripBackInRangeAtMost100UnitsAFrame) {
  MapWorld m;
  const float first = m.map.scroll->bttn.front()->transform().localPosition().x;
  const float last = m.map.scroll->bttn.back()->transform().localPosition().x;
  struct Case {
    float from, rest;
  };
  for (Case k : {Case{2000, first - 100}, Case{-9000, -800 - last}}) {
    m.map.panel->transform().SetLocalPosition({k.from, 0, 0});
    float previous = k.from;
    for (int i = 0; i < 150; ++i) {
      m.w.app.Step();
      ASSERT_LE(std::fabs(m.StripX() - previous), 100.f + 1e-3f);
      previous = m.StripX();
    }
    EXPECT_FLOAT_EQ(m.StripX(), k.rest) << k.from;
  }
  // Inside the range the strip stays where it was left.
  m.map.panel->transform().SetLocalPosition({first - 300, 0, 0});
  m.w.app.RunFrames(10);
  EXPECT_FLOAT_EQ(m.StripX(), first - 300);
}

TEST(Strip, TheStripFollowsTheFingerAndADragIsNoTap) {
  MapWorld m(MapWorld::Small(), true);
  const float before = m.StripX();
  // From button 1 leftward to button 0's place: the strip goes with the finger and the press is a drag.
  const Vec2 a = m.ScreenOf(1), b = m.ScreenOf(0);
  m.w.script.Drag(a, b, 10, false).Wait(10);
  m.Play();
  EXPECT_TRUE(m.map.scroll->dragging);
  EXPECT_LT(m.StripX() - before, -50.f);
  m.w.script.Release();
  m.Play();
  EXPECT_FALSE(m.map.scroll->dragging);
  EXPECT_TRUE(m.map.scroll->notClick);
  EXPECT_EQ(m.starts, 0);
  // Once the strip rests, a tap on a button opens it.
  m.w.app.RunFrames(30);
  m.w.script.Tap(m.ScreenOf(2));
  m.Play();
  EXPECT_EQ(m.starts, 1);
}

}  // namespace
}  // namespace voxelle::testing
