#pragma once
#include <optional>
#include <string>

#include "game/services/ServiceSettings.h"

namespace voxelle {

class Canvas;
class Scene;
class SceneObject;
class UIManager;
class OptionUI;
class WinUI;
class LevelNameUI;
class UiImage;
class MailFeedback;
class SocialPopupUI;

// Assembles the whole interface of the game scene in one place: the canvases,
// every panel of the screen flow, their buttons and counters and the
// bindings, laid out for a portrait phone (reference 1080 × 1920). Built
// after the game scene, before the scene starts; it fills the scene's
// `UIManager` with its panels.
class InterfaceScene {
 public:
  struct Options {
    // The on-screen log and the frame-time label are for testers: off in
    // the normal game, on when the environment sets VOXELLE_DEBUG_OVERLAYS=1.
    bool debugOverlays = false;
    // Where the about panel's feedback form posts (an https address); the
    // game's settings give it; empty: a send is refused as not secure.
    std::string feedbackEndpoint;
    // The social and store pages the menus open; absent: the ones in the
    // game's data/settings.json.
    std::optional<ServiceSettings> links;
  };
  static bool DebugOverlaysFromEnvironment();

  static InterfaceScene Build(Scene& scene, Options options);
  // With the debug overlays as the environment asks.
  static InterfaceScene Build(Scene& scene);

  UIManager* ui = nullptr;
  Canvas* canvas = nullptr;         // the panels
  Canvas* overlayCanvas = nullptr;  // the fade and the debug log, above everything
  OptionUI* options = nullptr;
  WinUI* winUI = nullptr;
  LevelNameUI* titleCard = nullptr;
  UiImage* fade = nullptr;
  MailFeedback* feedback = nullptr;  // on the about panel
  SocialPopupUI* social = nullptr;
};

}  // namespace voxelle
