#pragma once
// The camera rig alone in a headless scene, with a stand-in level root so
// the gestures are live, and the scene started.
#include <functional>

#include "engine/app/HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraRig.h"

namespace voxelle::testing {

struct CameraWorld {
  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.persistentPrefs = false;
    return o;
  }

  HeadlessApp app{Options()};
  ScriptedInput script{app.runtime().input()};
  CameraRig rig;
  SceneObject* player = nullptr;
  SceneObject* level = nullptr;

  // `beforeStart` runs before the scene's first frame (to seed the prefs).
  explicit CameraWorld(const std::function<void(Prefs&)>& beforeStart = {}) {
    if (beforeStart) beforeStart(app.runtime().prefs());
    player = app.scene().CreateObject("Player");
    level = app.scene().CreateObject("Level");
    rig = CameraRig::Install(app.scene(), player);
    app.Step();
    rig.follow->targetView = level;
  }
  static void Unlocked(Prefs& p) { p.SetInt(CameraController::kLockKey, 0); }

  // The level view a new level reports.
  void FrameLevel(float fov) {
    rig.follow->fieldOfView = fov;
    rig.follow->HasNewLevelFOVNotifier.Raise();
  }
  void Play() { app.RunFrames(script.framesLeft()); }
  GlitchEffect& glitch() { return *GlitchEffect::instance(); }
  Input& input() { return app.runtime().input(); }
  float yaw() const { return rig.pivot->transform().eulerAngles().y; }
};

}  // namespace voxelle::testing
