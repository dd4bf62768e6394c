#pragma once

namespace voxelle {

class SceneObject;
class SnapshotShare;
class UIManager;

// The screenshot's places in the interface: the in-level capture button, the
// share panel it opens (the preview, share and close), and a preview on the
// lose and victory screens that shares the picture when tapped.
class SharePanel {
 public:
  // `canvasRoot` holds the screens the interface builder made (the in-game
  // interface and the result panels are found through `ui`).
  static void Build(SceneObject& canvasRoot, UIManager& ui, SnapshotShare& share);
};

}  // namespace voxelle
