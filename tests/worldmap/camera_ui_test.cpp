/*
 * Drives the map's camera with scripted touches and checks how far its rig moves and whether a
 * level starts. Each test turns the debug switch on so that locks play no part: when nothing
 * starts, the drag or the interface is the reason. The last test takes the default options instead
 * of asking for camera dragging.
 */
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "engine/input/IPointerOverUi.h"
#include "game/worldmap/CameraUI.h"

namespace voxelle::testing {
namespace {

struct AllUi : IPointerOverUi {
  bool IsPointerOverUi(Vec2, int) const override { return true; }
};

SceneObject& MapRig(MapWorld& m) { return m.map.camera->transform().parent()->gameObject(); }

TEST(MapCamera, ATapOpensALevelButADragOfMoreThanAFifthOfAUnitDoesNot) {
  MapWorld m(MapWorld::Small(true), true);
  SceneObject& rig = MapRig(m);
  const Vec3 start = rig.transform().position();

  m.w.script.Tap(m.ScreenOf(0));
  m.Play();
  EXPECT_EQ(m.starts, 1);
  EXPECT_LT(Vec3::Distance(rig.transform().position(), start), 0.2f);

  // Dragging left slides the camera right, so button 1 comes under the finger at button 0's place.
  const Vec2 from = m.ScreenOf(1), to = m.ScreenOf(0);
  m.w.script.Drag(from, to, 10);
  m.Play();
  // The dot product with the rig's right axis is a signed sideways distance, so this checks the
  // direction of the move as well as its length.
  EXPECT_GT(Vec3::Dot(rig.transform().position() - start, rig.transform().right()), 0.2f);
  EXPECT_TRUE(m.map.camera->GetComponent<CameraUI>()->notClick);
  EXPECT_EQ(m.starts, 1);
}

TEST(MapCamera, AReleaseOverTheInterfaceNeverOpensALevel) {
  MapWorld m(MapWorld::Small(true), true);
  AllUi ui;
  m.w.app.runtime().input().SetPointerOverUi(&ui);
  m.w.script.Tap(m.ScreenOf(0));
  m.Play();
  // ui is declared after m and so is destroyed before it; the input must let go of the pointer
  // first.
  m.w.app.runtime().input().SetPointerOverUi(nullptr);
  EXPECT_EQ(m.starts, 0);
}

TEST(MapCamera, AStillFingerSettlesTheMapAndASecondFingerChangesNothing) {
  MapWorld m(MapWorld::Small(true), true);
  SceneObject& rig = MapRig(m);
  const Vec3 start = rig.transform().position();
  // Down, one quick move, then held still: the smoothing still reaches the goal.
  m.w.script.Events({InputEvent::TouchDown(1, {270, 480})})
      .Events({InputEvent::TouchMove(1, {370, 480})})
      .Events({InputEvent::TouchDown(2, {100, 100})})
      .Events({InputEvent::TouchMove(2, {500, 900})})
      .Wait(30);
  m.Play();
  // Finger 1 went from x 270 to 370, so the goal is 100 × 0.02 × 3 = 6 units to the left of the
  // start. Finger 2's longer move has no part in the sum.
  const Vec3 goal = start - rig.transform().right() * (100.f * 0.02f * 3.f);
  EXPECT_LT(Vec3::Distance(rig.transform().position(), goal), 1e-3f);
  m.w.script.Events({InputEvent::TouchUp(1, {370, 480}), InputEvent::TouchUp(2, {500, 900})});
  m.Play();
}

TEST(MapCamera, TheGamesMapIsDraggedByItsCameraAndTheStripStays) {
  WorldMapScene::Options o;  // as the game builds it
  o.worlds = {{"w1", 3}, {"w2", 2}};
  MapWorld m(o, true);
  ASSERT_NE(m.map.camera->GetComponent<CameraUI>(), nullptr);
  SceneObject& rig = MapRig(m);
  const Vec3 start = rig.transform().position();
  const float strip = m.StripX();
  m.w.script.Drag(m.ScreenOf(1), m.ScreenOf(0), 10);
  m.Play();
  EXPECT_GT(Vec3::Dot(rig.transform().position() - start, rig.transform().right()), 0.2f) << "the camera moved";
  EXPECT_FLOAT_EQ(m.StripX(), strip) << "the strip did not scroll as well";
  EXPECT_EQ(m.starts, 0) << "a drag opens nothing";
  // ScreenOf projects through the camera as it stands now, so the point has to be taken after the
  // drag has moved it.
  m.w.script.Tap(m.ScreenOf(2));
  m.Play();
  EXPECT_EQ(m.starts, 1) << "one tap, one level";
  // Reopened, the map shows its home view again.
  m.map.Show(false, m.w.camera);
  m.map.Show(true, m.w.camera);
  EXPECT_LT(Vec3::Distance(rig.transform().position(), start), 1e-4f);
}

}  // namespace
}  // namespace voxelle::testing
