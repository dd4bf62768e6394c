#pragma once

namespace voxelle {

class OptionUI;
class SceneObject;

// The options panel: music, sound effects, weather and shadows as on/off
// rows, the swipe-distance slider, and back. Built hidden.
struct OptionsPanel {
  SceneObject* panel = nullptr;
  OptionUI* options = nullptr;

  static OptionsPanel Build(SceneObject* root);
};

}  // namespace voxelle
