#pragma once

namespace voxelle {

class SceneObject;

// What points the player at things on the in-game screen: the arrow that
// after a few losses points up at the hint button, the one that in an early
// level points at the camera-lock button, and the tutorial overlays the
// levels ask for (shown by the level guides, so they go with the screen).
class TutorialOverlays {
 public:
  static void BuildNotices(SceneObject& inGame);
  static void BuildGuides(SceneObject& inGame);
};

}  // namespace voxelle
