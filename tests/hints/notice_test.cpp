#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/hints/InstallHints.h"
#include "game/hints/NoticeHint.h"
#include "game/services/Analytic.h"

namespace voxelle {
namespace {

// A notice in an interface that is switched off after the scene starts, the
// way the in-game interface waits for play; the flow events are raised by hand.
struct NoticeScene {
  HeadlessApp app;
  GlitchEffect* glitch = nullptr;
  CameraController* camera = nullptr;
  Analytic* analytic = nullptr;
  NoticeHint* notice = nullptr;
  SceneObject* inGame = nullptr;

  explicit NoticeScene(NoticeHint::ShowMode mode) {
    Scene& s = app.scene();
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    glitch = cam->AddComponent<GlitchEffect>();
    camera = s.CreateObject("Camera Controller")->AddComponent<CameraController>();
    analytic = s.CreateObject("Analytic")->AddComponent<Analytic>();
    inGame = s.CreateObject("InGame");
    SceneObject* n = s.CreateObject("NoticeHint", inGame);
    n->transform().SetLocalPosition({0, 1, 0});
    n->AddComponent<UiImage>();
    notice = n->AddComponent<NoticeHint>();
    notice->showMode = mode;
    app.Step();
    inGame->SetActive(false);
  }
  void Replay(int losses) {
    analytic->Replays = losses;
    GameManager::rePlayGameDelegate.Raise({});
  }
  void StartLevel(const std::string& level) {
    analytic->Level = level;
    GameManager::startGameDelegate.Raise({});
  }
  bool Drifting() const { return glitch->enabled && glitch->colorDrift() > 0; }
  // Seconds until the notice shows, at most `limit`.
  float UntilShown(float limit) {
    int frames = 0;
    while (!notice->isShown() && frames < int(limit * 60)) {
      app.Step();
      ++frames;
    }
    return float(frames) / 60.f;
  }
};

TEST(NoticeHint, ByReplayTheThirdLossTossesACoin) {
  NoticeScene s(NoticeHint::ShowMode::ShowByReplay);
  int shown = 0;
  constexpr int kReplays = 400;
  for (int i = 0; i < kReplays; ++i) {
    s.Replay(3);
    shown += s.notice->showNow() ? 1 : 0;
  }
  EXPECT_GT(shown, kReplays * 2 / 5);
  EXPECT_LT(shown, kReplays * 3 / 5);

  // After the 4th loss the flag keeps what it had: once cleared, it stays clear.
  s.inGame->SetActive(true);
  s.inGame->SetActive(false);
  ASSERT_FALSE(s.notice->showNow());
  for (int i = 0; i < 50; ++i) {
    s.Replay(4);
    EXPECT_FALSE(s.notice->showNow());
  }
}

TEST(NoticeHint, ByReplayShowsThreeToTenSecondsAfterPlayResumesThenHidesItself) {
  NoticeScene s(NoticeHint::ShowMode::ShowByReplay);
  for (int i = 0; i < 50 && !s.notice->showNow(); ++i) s.Replay(3);
  ASSERT_TRUE(s.notice->showNow());
  s.inGame->SetActive(true);
  EXPECT_FALSE(s.notice->isShown());
  const float wait = s.UntilShown(11.f);
  EXPECT_GE(wait, 3.f - 1e-3f);
  EXPECT_LE(wait, 10.f + 1.f / 60.f);
  EXPECT_TRUE(s.Drifting());  // a colour-drift glitch as it appears
  EXPECT_GE(s.glitch->colorDrift(), 0.25f);
  EXPECT_LE(s.glitch->colorDrift(), 0.5f);
  ASSERT_NE(Tweener::Find(), nullptr);
  EXPECT_TRUE(Tweener::Find()->IsTweening(s.notice->gameObject()));
  s.app.RunSeconds(0.25f);
  EXPECT_GT(s.notice->transform().localPosition().y, 1.f);  // bobbing up
  s.app.RunSeconds(0.35f);
  EXPECT_FALSE(s.Drifting());
  // Shown for 6 s, then the closing glitch and gone half a second later.
  s.app.RunSeconds(6.f - 0.6f + 0.4f);
  EXPECT_TRUE(s.notice->isShown());
  s.app.RunSeconds(0.2f);
  EXPECT_TRUE(s.Drifting());
  s.app.RunSeconds(0.5f);
  EXPECT_FALSE(s.notice->isShown());
  EXPECT_FALSE(s.Drifting());
  EXPECT_FALSE(s.notice->showNow());
  EXPECT_EQ(Tweener::Find()->Count(), 0u);
  EXPECT_FLOAT_EQ(s.notice->transform().localPosition().y, 1.f);
}

TEST(NoticeHint, OnceModeShowsInItsLevelUntilTheCameraLockIsToggled) {
  NoticeScene s(NoticeHint::ShowMode::ShowOnce);
  s.notice->showOnceAtLevel = "W1L2";
  s.notice->showOnceAfterDuration = 2.f;
  s.notice->isWaitForCameraControl = true;
  const std::size_t listeners = s.camera->ToggleCameraNotifier.Count();
  {
    LogCapture log;
    s.StartLevel("W1L1");
    EXPECT_TRUE(log.Contains("[NoticeHint] Level:W1L1"));
  }
  EXPECT_FALSE(s.notice->showNow());
  s.StartLevel("W1L2");
  EXPECT_TRUE(s.notice->showNow());
  EXPECT_EQ(s.camera->ToggleCameraNotifier.Count(), listeners + 1);
  s.inGame->SetActive(true);
  s.app.RunSeconds(1.9f);
  EXPECT_FALSE(s.notice->isShown());
  s.app.RunSeconds(0.2f);
  EXPECT_TRUE(s.notice->isShown());
  s.app.RunSeconds(20.f);
  EXPECT_TRUE(s.notice->isShown());  // stays until the player acts
  s.camera->ToggleCameraNotifier.Raise();
  s.app.RunSeconds(0.55f);
  EXPECT_TRUE(s.Drifting());
  s.app.RunSeconds(0.5f);
  EXPECT_FALSE(s.notice->isShown());
  EXPECT_EQ(s.camera->ToggleCameraNotifier.Count(), listeners);
}

TEST(NoticeHint, SwitchingTheInterfaceOffClearsTheNotice) {
  NoticeScene s(NoticeHint::ShowMode::ShowOnce);
  s.notice->showOnceAtLevel = "W1L1";
  s.notice->showOnceAfterDuration = 0.5f;
  s.StartLevel("W1L1");
  s.inGame->SetActive(true);
  s.app.RunSeconds(0.75f);
  ASSERT_TRUE(s.notice->isShown());
  s.inGame->SetActive(false);
  EXPECT_FALSE(s.notice->isShown());
  EXPECT_FALSE(s.notice->showNow());
  s.inGame->SetActive(true);
  s.app.RunSeconds(2.f);
  EXPECT_FALSE(s.notice->isShown());  // the flag went with it
  EXPECT_FLOAT_EQ(s.notice->transform().localPosition().y, 1.f);
}

TEST(NoticeHint, TheInterfaceHelperBuildsAHiddenNoticeWhoseBobShows) {
  NoticeScene s(NoticeHint::ShowMode::None);
  NoticeHint* n = AddHintNotice(*s.inGame, NoticeHint::ShowMode::ShowOnce);
  n->showOnceAtLevel = "W1L1";
  n->showOnceAfterDuration = 0.f;
  s.inGame->SetActive(true);
  s.app.Step();
  EXPECT_FALSE(n->isShown());
  s.inGame->SetActive(false);
  s.StartLevel("W1L1");
  s.inGame->SetActive(true);
  for (int i = 0; i < 10 && !n->isShown(); ++i) s.app.Step();
  ASSERT_TRUE(n->isShown());
  s.app.RunSeconds(0.5f);  // the top of the bob
  const Vec3 world = n->transform().position() - n->transform().parent()->position();
  EXPECT_NEAR(world.y, 5.f, 0.5f);  // 0.05 units of bob are 5 canvas units
}

}  // namespace
}  // namespace voxelle
