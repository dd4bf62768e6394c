#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/hints/Guideline.h"

namespace voxelle {

class SceneObject;

// Puts the gesture guides a level asks for (its LevelInfo "guides" list:
// "swipe", "rotate", "pan", "pinch", "switch") into the level each time it
// is built: a guide sprite over the start, or over the first switch.
class LevelGuides : public Behaviour {
  VOXELLE_COMPONENT(LevelGuides)
 public:
  float height = 1.3f;  // above the marked cell

  // The guide kind a level file names, or None for an unknown name.
  static Guideline::OffWhen ModeOf(const std::string& name);
  // Adds the guides named to `level` (a built level's root).
  void Place(SceneObject& level, const std::vector<std::string>& names);

  void Start() override;
  void OnDestroy() override;

 private:
  void _OnLevelBuilt();
  bool _subscribed = false;
};

}  // namespace voxelle
