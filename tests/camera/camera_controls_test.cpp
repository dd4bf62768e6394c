// The camera controls of the in-game interface, in the game's scene: the
// eye button, the compass strip that turns the level and its turn buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "../ui/UiWorld.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraRotation.h"

namespace voxelle::testing {
namespace {

struct Controls {
  UiWorld u;  // the game's own camera rig
  EventSystem events{u.w.app.runtime()};

  Controls() {
    u.w.Settle();
    // The stand-in level has no ground mesh to frame; give it an ordinary view.
    u.rig.follow->fieldOfView = u.rig.camera->fieldOfView = 60;
    u.m().SetUIInGame(true);
  }
  SceneObject* At(const std::string& path) { return u.At(path); }
  Vec2 Centre(SceneObject* o) {
    const auto c = RectTransform::Resolve(*o).ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  float Yaw() const { return u.rig.pivot->transform().eulerAngles().y; }
  float PointerX() { return At("RotationCamera/Compass/CompassPointer")->GetComponent<RectTransform>()->anchoredPosition().x; }
  void Run() { u.Frames(u.w.script.framesLeft() + 2); }
};

float Wrap(float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); }

TEST(CameraControls, TheEyeButtonTogglesTheLockItsPictureAndThePreference) {
  Controls c;
  CameraController* camera = CameraController::Instance;
  SceneObject* eye = c.At("InGame/Eye");
  ASSERT_NE(eye, nullptr);
  auto* icon = eye->transform().Find("Icon")->gameObject().GetComponent<UiImage>();
  ASSERT_TRUE(camera->isLockedCamera()) << "a first launch starts locked";
  EXPECT_EQ(icon->sprite, camera->DeactiveCameraButton);
  for (bool locked : {false, true}) {
    c.u.w.script.Tap(c.Centre(eye));
    c.Run();
    EXPECT_EQ(camera->isLockedCamera(), locked);
    EXPECT_EQ(c.u.w.app.runtime().prefs().GetInt("CameraIsLocked"), locked ? 1 : 0);
    EXPECT_EQ(icon->sprite, locked ? camera->DeactiveCameraButton : camera->ActiveCameraButton);
  }
  EXPECT_NE(camera->ActiveCameraButton, camera->DeactiveCameraButton);
}

TEST(CameraControls, DraggingTheCompassTurnsTheLevelAndItsPointerFollowsTheHeading) {
  Controls c;
  ASSERT_NEAR(Wrap(c.Yaw()), 180.f, 0.1f);
  EXPECT_NEAR(c.PointerX(), 0.f, 0.5f) << "yaw 180 in the middle";
  const Vec2 from = c.Centre(c.At("RotationCamera/Compass"));
  const float width = float(c.u.w.app.runtime().screen().width);
  c.u.w.script.Drag(from, from - Vec2{width, 0}, 10, false).Wait(180).Release();
  c.Run();
  EXPECT_FALSE(CameraRotation::isRotation);
  EXPECT_NEAR(Wrap(c.Yaw()), 270.f, 1.f) << "a drag across the screen to the left is a quarter turn";
  EXPECT_NEAR(c.PointerX(), 640.f * (180.f - Wrap(c.Yaw())) / 360.f, 0.5f);
  EXPECT_LT(c.PointerX(), -150.f);

  // A new level turns the view back; the pointer goes back with it.
  LevelManager::Instance->nextLevel = LevelData("w1", "1");
  c.u.m().StartGame();
  c.u.Frames(70);
  EXPECT_NEAR(Wrap(c.Yaw()), 180.f, 0.1f);
  EXPECT_NEAR(c.PointerX(), 0.f, 0.5f);
}

TEST(CameraControls, HoldingATurnButtonTurnsTheLevelItsWay) {
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    Controls c;
    SceneObject* button = c.At(side > 0 ? "RotationCamera/RotateLeft" : "RotationCamera/RotateRight");
    ASSERT_NE(button, nullptr);
    c.u.w.script.Hold(c.Centre(button), 10).Release();
    c.Run();
    EXPECT_FALSE(CameraRotation::isRotation);
    float turned = Wrap(c.Yaw()) - 180.f;
    EXPECT_GT(turned * float(side), 5.f) << "the left button turns as a drag to the left does";
    EXPECT_LT(c.PointerX() * float(side), -1.f) << "the compass shows it";
  }
}

// Nothing of the in-game interface lies over anything else of it.
TEST(CameraControls, TheInGameControlsDoNotOverlap) {
  Controls c;
  const char* parts[] = {"InGame/Home", "InGame/Eye", "InGame/ButtonShowHint", "CoinText", "RotationCamera/RotateLeft",
                         "RotationCamera/Compass", "RotationCamera/RotateRight", "InGame/HintNoticeHolder/NoticeHint",
                         "InGame/EyeNoticeHolder/NoticeHint"};
  struct Box {
    const char* name;
    Vec2 lo, hi;
  };
  std::vector<Box> boxes;
  for (const char* p : parts) {
    SceneObject* o = c.At(p);
    ASSERT_NE(o, nullptr) << p;
    const auto k = RectTransform::Resolve(*o).ScreenCorners();
    Box b{p, k[0], k[0]};
    for (const Vec2& v : k) {
      b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y)};
      b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y)};
    }
    boxes.push_back(b);
  }
  const Screen& s = c.u.w.app.runtime().screen();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].lo.x, 0.f) << boxes[i].name;
    EXPECT_LE(boxes[i].hi.x, float(s.width)) << boxes[i].name;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const bool apart = boxes[i].hi.x <= boxes[j].lo.x || boxes[j].hi.x <= boxes[i].lo.x ||
                         boxes[i].hi.y <= boxes[j].lo.y || boxes[j].hi.y <= boxes[i].lo.y;
      EXPECT_TRUE(apart) << boxes[i].name << " and " << boxes[j].name;
    }
  }
}

}  // namespace
}  // namespace voxelle::testing
