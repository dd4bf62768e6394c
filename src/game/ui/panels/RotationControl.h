#pragma once

namespace voxelle {

class SceneObject;

// The level-rotation control at the bottom: a compass strip whose pointer
// shows the heading (yaw 180, the level's own view, in the middle), dragged
// sideways to turn the level, and a turn button at each end. Bound to the
// scene's camera rotation when there is one.
class RotationControl {
 public:
  static SceneObject* Build(SceneObject* root);
};

}  // namespace voxelle
