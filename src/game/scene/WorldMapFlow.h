#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/scene/WorldMapScene.h"

namespace voxelle {

class Camera;

// Shows the world map while the main menu is up with no level in play, and
// hands the view back to the game camera the moment a level starts (the
// level measures its framing through the main camera).
class WorldMapFlow : public Behaviour {
  VOXELLE_COMPONENT(WorldMapFlow)

  WorldMapScene map;
  Camera* gameCamera = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  bool shown() const { return shown_; }

 private:
  void _OnStart(const std::vector<std::string>&);
  void Apply(bool show);
  bool shown_ = false;
};

}  // namespace voxelle
