#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/hints/Guideline.h"

namespace voxelle {

class SceneObject;

// Shows the tutorial overlays a level asks for (its LevelInfo "guides" list:
// "swipe", "rotate", "pan", "pinch", "switch") each time it is built: the
// first one the player has not completed yet, through the interface's
// Guides. Making the gesture stores the guide as completed; once it has
// faded out the next one of the level, if any, shows.
class LevelGuides : public Behaviour {
  VOXELLE_COMPONENT(LevelGuides)
 public:
  // The guide kind a level file names, or None for an unknown name.
  static Guideline::OffWhen ModeOf(const std::string& name);
  // The overlay (and preference key) of a guide a level file names: "guide.swipe".
  static std::string EventName(const std::string& name);

  // Shows the first guide of `names` not completed yet on `level` (a built level's root).
  void Show(SceneObject& level, const std::vector<std::string>& names);
  const std::string& current() const { return _current; }

  void Start() override;
  void OnDestroy() override;

 private:
  void _OnLevelBuilt();
  void _OnAccomplished();
  Sequence _ShowNextLater(float seconds);

  bool _subscribed = false;
  Ref<SceneObject> _level;
  std::vector<std::string> _names;
  std::string _current;
};

}  // namespace voxelle
