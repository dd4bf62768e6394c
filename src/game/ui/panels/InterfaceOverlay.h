#pragma once

namespace voxelle {

class Canvas;
class Scene;
class SceneObject;
class UiImage;

// The canvas above everything: the fade of the screen changes, the
// on-screen log (shown only when asked for) and the frame-time label.
struct InterfaceOverlay {
  SceneObject* root = nullptr;
  Canvas* canvas = nullptr;
  UiImage* fade = nullptr;

  static InterfaceOverlay Build(Scene& scene, bool debugOverlays);
};

}  // namespace voxelle
