#pragma once

namespace voxelle {

class Button;
class SceneObject;

// The game-over panel: revive (with the stored revives' count), replay, a
// revive paid by a video, and back to the menu. Built hidden.
struct LosePanel {
  SceneObject* panel = nullptr;
  Button* videoButton = nullptr;  // the advert service keeps it interactable only when a video is ready

  static LosePanel Build(SceneObject* root);
};

}  // namespace voxelle
