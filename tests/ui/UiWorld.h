#pragma once
// The whole game, interface included, around the small levels of the game tests.
#include <gtest/gtest.h>

#include <string>

#include "../game/TinyWorld.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/audio/SilentAudio.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "game/camera/CameraRig.h"
#include "support/TestGame.h"
#include "game/services/Debugger.h"
#include "game/ui/InterfaceScene.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIManager.h"

namespace voxelle::testing {

// A floor of two cells with the exit beyond, to w1.1 (tests/game/levels/walk.json).
inline std::shared_ptr<Template> Walk() { return FixtureLevel("game/levels/walk.json"); }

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

// The whole game as the program assembles it, around two walks of "w1" (or
// the given levels), with the silent audio and the in-memory analytics installed.
struct UiWorld {
  UiServices services;  // first in, last out
  TinyWorld w;
  SoundManager* sound = nullptr;
  InterfaceScene ui;
  CameraRig rig;

  static GameAssembly::Options Game(const InterfaceScene::Options& options) {
    GameAssembly::Options o = GameOptions({});
    o.debugOverlays = options.debugOverlays;
    ServiceSettings settings = options.links ? *options.links : ServiceSettings::Load(o.gameData / "settings.json");
    settings.feedbackEndpoint = options.feedbackEndpoint;
    o.settings = settings;
    return o;
  }

  // A data folder as a returning player has it: the first launch (straight
  // into w1.0) is over and its save written, so the game opens on the menu.
  static std::filesystem::path ReturningPlayer(const std::vector<std::shared_ptr<Template>>& levels,
                                               const GameAssembly::Options& game) {
    TinyWorld first(levels, game);
    first.keepData = true;
    first.app.RunFrames(90);  // the opening fade
    first.app.runtime().Pause(true);
    return first.dataDir;
  }

  // The normal game's interface unless `options` asks for more; `levels` are "w1".
  explicit UiWorld(InterfaceScene::Options options = {},
                   const std::vector<std::shared_ptr<Template>>& levels = {Walk(), Walk()})
      : w(levels, Game(options), [this](Runtime& runtime) { services.Install(runtime); }, ReturningPlayer(levels, Game(options))) {
    sound = SoundManager::instance;
    ui = w.assembly->ui;
    rig = w.assembly->game.rig;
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
