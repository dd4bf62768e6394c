#pragma once

namespace voxelle {

class SceneObject;
class WinUI;

// The victory panel: the rank review with its bar, the first-clear revives,
// the next-level button, a quote and back to the menu; a tap anywhere shows
// the whole review at once. Built hidden.
struct WinPanel {
  SceneObject* panel = nullptr;
  WinUI* win = nullptr;

  static WinPanel Build(SceneObject* root);
};

}  // namespace voxelle
