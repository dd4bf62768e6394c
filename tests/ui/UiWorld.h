#pragma once
// The tiny game scene of the game tests with the whole interface built on it.
#include <gtest/gtest.h>

#include <string>

#include "../game/TinyWorld.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/audio/SilentAudio.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "game/camera/CameraRig.h"
#include "game/services/Debugger.h"
#include "game/ui/InterfaceScene.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIManager.h"

namespace voxelle::testing {

// A floor of two cells with the exit beyond, `coins` coins on the way.
inline std::shared_ptr<Template> Walk(int coins = 0) {
  LevelBuilder b;
  b.Floor(0, 0, 0, 1);
  b.PlayerPoint(0, 0);
  b.Exit(0, 2, "w1", "1");
  for (int i = 0; i < coins; ++i) b.Volume(0, 1, 1, {0.5f, 0.5f, 0.5f}, GameKey::COIN_TAG);
  return b.Build();
}

// A silent audio device and an in-memory analytics service, for the scene's lifetime.
struct UiServices {
  SilentAudio audio;
  MemoryAnalytics analytics;
  UiServices() {
    for (const char* c : {"buttonClick", "victory"}) audio.AddClip(c);
  }
  // Into the runtime's table, which goes with the runtime.
  void Install(Runtime& runtime) {
    runtime.platform().audio = &audio;
    runtime.platform().analytics = &analytics;
  }
  UiServices(const UiServices&) = delete;
  UiServices& operator=(const UiServices&) = delete;
};

struct UiWorld {
  UiServices services;  // first in, last out
  TinyWorld w{{Walk(), Walk()}};
  SoundManager* sound = nullptr;
  InterfaceScene ui;

  CameraRig rig;  // with `cameraRig` only

  // The normal game's interface unless `options` asks for more; with
  // `cameraRig` the game's own camera rig instead of the fixture's camera.
  explicit UiWorld(InterfaceScene::Options options = {}, bool cameraRig = false) {
    services.Install(w.app.runtime());
    if (cameraRig) {
      w.camera->gameObject().SetTag("Untagged");
      rig = CameraRig::Install(w.app.scene(), w.cube);
      w.camera = rig.camera;
    }
    sound = w.app.scene().CreateObject("Sound")->AddComponent<SoundManager>();
    SceneObject* log = w.app.scene().CreateObject("Debugger");
    log->AddComponent<Text>();
    log->AddComponent<Debugger>();
    ui = InterfaceScene::Build(w.app.scene(), options);
    w.app.Step();
  }
  UIManager& m() { return *ui.ui; }
  static bool Shown(SceneObject* o) { return o && o->activeInHierarchy(); }
  void Frames(int n) { w.app.RunFrames(n); }
  // The button at this path below the interface canvas, e.g. "WinTable/Card/NextLevel".
  Button* ButtonAt(const std::string& path) {
    SceneObject* o = At(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // The object at this path below the interface canvas.
  SceneObject* At(const std::string& path) {
    SceneObject* o = &ui.canvas->gameObject();
    std::size_t from = 0;
    while (o && from <= path.size()) {
      const std::size_t slash = path.find('/', from);
      const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      SceneObject* next = nullptr;
      for (const auto& c : o->children())
        if (c->name() == name) next = c.get();
      o = next;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return o;
  }
};

}  // namespace voxelle::testing
