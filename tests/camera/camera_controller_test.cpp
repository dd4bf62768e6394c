#include <gtest/gtest.h>

#include <memory>

#include "CameraWorld.h"
#include "engine/core/Scene.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UiImage.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"

namespace voxelle::testing {
namespace {

const std::vector<std::string> kNoArgs;

TEST(CameraLock, FirstLaunchLocksShowsTheLockedEyeAndStoresIt) {
  auto locked = std::make_shared<Texture2D>(1, 1), open = std::make_shared<Texture2D>(1, 1);
  HeadlessApp app{CameraWorld::Options()};
  CameraRig rig = CameraRig::Install(app.scene(), nullptr);
  SceneObject* eye = app.scene().CreateObject("Eye");
  auto* image = eye->AddComponent<UiImage>();
  auto* button = eye->AddComponent<Button>();
  button->targetGraphic = image;
  rig.controller->EyeButton = button;
  rig.controller->ActiveCameraButton = open;
  rig.controller->DeactiveCameraButton = locked;
  app.Step();

  EXPECT_TRUE(rig.controller->isLockedCamera());
  EXPECT_EQ(app.runtime().prefs().GetInt(CameraController::kLockKey, -7), 1);
  EXPECT_EQ(image->sprite, locked);

  int toggles = 0;
  rig.controller->ToggleCameraNotifier += Delegate<>([&] { ++toggles; });
  rig.controller->ToggleEye();
  EXPECT_FALSE(rig.controller->isLockedCamera());
  EXPECT_EQ(app.runtime().prefs().GetInt(CameraController::kLockKey, -7), 0);
  EXPECT_EQ(image->sprite, open);
  EXPECT_EQ(toggles, 1);
}

TEST(CameraLock, OnlyAStoredOneReadsAsLocked) {
  for (int stored : {0, 2, -1, 1}) {
    CameraWorld w([&](Prefs& p) { p.SetInt(CameraController::kLockKey, stored); });
    EXPECT_EQ(w.rig.controller->isLockedCamera(), stored == 1) << stored;
  }
}

TEST(CameraLock, ALockedCameraIgnoresLevelStartShakesAndTurns) {
  CameraWorld w;
  w.FrameLevel(50);
  w.rig.controller->transform().SetPosition({3, 0, 3});
  w.rig.camera->fieldOfView = 44;
  GameManager::startGameDelegate.Raise(kNoArgs);
  w.rig.follow->Shark();
  PlayerControl::turnEnd.Raise(RayHit{});
  EXPECT_EQ(w.rig.controller->transform().position(), Vec3(3, 0, 3));
  EXPECT_FLOAT_EQ(w.rig.camera->fieldOfView, 44);
  w.player->transform().SetPosition({6, 0, 6});
  w.app.RunFrames(30);
  EXPECT_EQ(w.rig.controller->transform().position(), Vec3(3, 0, 3));
}

TEST(CameraController, CachesEachNewLevelViewAndResetsToIt) {
  CameraWorld w(CameraWorld::Unlocked);
  EXPECT_FLOAT_EQ(w.rig.controller->cachedFOV(), 65);
  w.FrameLevel(52);
  EXPECT_FLOAT_EQ(w.rig.controller->cachedFOV(), 52);
  w.rig.controller->transform().SetPosition({3, 0, 3});
  GameManager::startGameDelegate.Raise(kNoArgs);
  EXPECT_EQ(w.rig.controller->transform().position(), Vec3::Zero());
  EXPECT_FLOAT_EQ(w.rig.camera->fieldOfView, 52);
  EXPECT_FLOAT_EQ(w.rig.follow->fieldOfView, 52);
}

// The margin re-added every frame balances the smoothing 4.5 margins above
// the level view, whatever the frame rate.
TEST(CameraController, AShakeSnapsTo98PercentThenSettlesAt118Percent) {
  for (float frame : {1.f / 60.f, 1.f / 30.f}) {
    CameraWorld w(CameraWorld::Unlocked);
    w.app.SetFrameDuration(frame);
    w.FrameLevel(60);
    w.rig.follow->Shark();
    EXPECT_FLOAT_EQ(w.rig.camera->fieldOfView, 58.8f);
    EXPECT_TRUE(w.rig.controller->isFocusOnLevel());
    w.app.RunSeconds(20);
    EXPECT_NEAR(w.rig.follow->fieldOfView, 70.8f, 0.05f) << frame;
    EXPECT_NEAR(w.rig.camera->fieldOfView, 70.8f, 0.1f) << frame;
    PlayerControl::turnBegin.Raise(RayHit{});
    EXPECT_FALSE(w.rig.controller->isFocusOnLevel());
  }
}

TEST(CameraController, AfterATurnTheRigEasesToThePlayerLevelMidpointUnlessTwoFingersAreDown) {
  CameraWorld w(CameraWorld::Unlocked);
  w.level->transform().SetPosition({0, 0, 2});
  w.player->transform().SetPosition({4, 2, 6});
  PlayerControl::turnEnd.Raise(RayHit{});

  w.script.Events({InputEvent::TouchDown(1, {100, 100}), InputEvent::TouchDown(2, {200, 100})}).Wait(20);
  w.Play();
  EXPECT_EQ(w.rig.controller->transform().position(), Vec3::Zero());

  w.script.Events({InputEvent::TouchUp(1, {100, 100}), InputEvent::TouchUp(2, {200, 100})});
  w.app.RunFrames(900);
  EXPECT_NEAR(Vec3::Distance(w.rig.controller->transform().position(), {2, 1, 4}), 0, 1e-3f);
  EXPECT_NEAR(w.rig.follow->fieldOfView, 35, 0.5f);

  // A new turn stops the follow where it is.
  PlayerControl::turnBegin.Raise(RayHit{});
  w.player->transform().SetPosition({-4, 0, -4});
  w.app.RunFrames(30);
  EXPECT_NEAR(Vec3::Distance(w.rig.controller->transform().position(), {2, 1, 4}), 0, 1e-3f);
}

TEST(CameraGlitch, IntensityDisableAndWholeEffectRules) {
  CameraWorld w;
  CameraController& c = *w.rig.controller;
  GlitchEffect& g = w.glitch();

  c.VerticalJump(-0.5f, false);
  EXPECT_FALSE(g.enabled);
  EXPECT_EQ(g.verticalJump(), 0);

  c.VerticalJump(0.7f, false);
  EXPECT_TRUE(g.enabled);
  EXPECT_FLOAT_EQ(g.verticalJump(), 0.7f);
  c.VerticalJump(-2.f, false);  // ignored: the jump keeps showing
  EXPECT_FLOAT_EQ(g.verticalJump(), 0.7f);

  for (int i = 0; i < 50; ++i) {
    c.ColorDrift(false);
    ASSERT_GE(g.colorDrift(), 0.25f);
    ASSERT_LE(g.colorDrift(), 0.5f);
    c.ScanLineJitter(false);
    ASSERT_GE(g.scanLineJitter(), 0.25f);
    ASSERT_LE(g.scanLineJitter(), 0.5f);
  }
  // Switching one parameter off switches the whole effect off; the others keep their value.
  c.ColorDrift(true);
  EXPECT_EQ(g.colorDrift(), 0);
  EXPECT_FALSE(g.enabled);
  EXPECT_FALSE(g.isVisible());
  EXPECT_FLOAT_EQ(g.verticalJump(), 0.7f);
}

TEST(CameraGlitch, ReplayAndReviveJumpForOneSecondEvenWhenLocked) {
  struct Case {
    GameManager::EventDelegate* event;
    float jump;
  };
  for (Case k : {Case{&GameManager::rePlayGameDelegate, 1.f}, Case{&GameManager::saveMeGameDelegate, 0.25f}}) {
    CameraWorld w;
    ASSERT_TRUE(w.rig.controller->isLockedCamera());
    k.event->Raise(kNoArgs);
    EXPECT_TRUE(w.glitch().isVisible());
    EXPECT_FLOAT_EQ(w.glitch().verticalJump(), k.jump);
    w.app.RunFrames(55);
    EXPECT_TRUE(w.glitch().isVisible());
    w.app.RunFrames(10);
    EXPECT_FALSE(w.glitch().isVisible());
    EXPECT_EQ(w.glitch().verticalJump(), 0);
  }
}

TEST(CameraGlitch, ALevelShakeDriftsColoursForOneSecondBetweenItsNotifiers) {
  CameraWorld w;
  int before = 0, after = 0;
  w.rig.follow->SharkNotifier += Delegate<>([&] { ++before; });
  w.rig.follow->AfterSharkNotifier += Delegate<>([&] { ++after; });
  w.rig.follow->Shark();
  EXPECT_EQ(before, 1);
  EXPECT_TRUE(w.glitch().isVisible());
  w.app.RunFrames(55);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(w.glitch().isVisible());
  w.app.RunFrames(10);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(w.glitch().isVisible());
}

}  // namespace
}  // namespace voxelle::testing
