#pragma once

namespace voxelle {

class SceneObject;

// The world map's screen: the 3D strip shows through it, so only its title,
// its back button and a line of help take the pointer's attention; the rest
// lets drags and taps reach the strip. Built hidden.
struct LevelSelectPanel {
  SceneObject* screen = nullptr;

  static LevelSelectPanel Build(SceneObject* root);
};

}  // namespace voxelle
