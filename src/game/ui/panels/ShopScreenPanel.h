#pragma once
#include <memory>

namespace voxelle {

class Camera;
class SceneObject;
class Template;

// The character shop screen inside the screen flow: the carousel's widgets
// (its 3D models stand in front of `camera`, so no card covers them) and a
// back button; and the rescue panel's template. Without a camera, a plain
// panel says the shop cannot show. Built hidden.
struct ShopScreenPanel {
  SceneObject* panel = nullptr;
  std::shared_ptr<Template> rescuePanel;  // null without a camera

  static ShopScreenPanel Build(SceneObject* root, Camera* camera);
};

}  // namespace voxelle
