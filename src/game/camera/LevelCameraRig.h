#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Camera;

// Places the main camera so the whole level is in view, looking from the
// player's side (-Z) down onto the level, whenever a level starts.
class LevelCameraRig : public Behaviour {
  VOXELLE_COMPONENT(LevelCameraRig)

  float pitch = 52.f;  // degrees below the horizon
  Camera* camera = nullptr;
  float framedFov = 0;  // set by the first LateUpdate

  void Awake() override;
  void OnDestroy() override;
  void Frame();
  // Until the full rig replaces this one, the view keeps the width it was
  // framed with, whatever the gesture layer asks for.
  void LateUpdate() override;

 private:
  void _OnStart(const std::vector<std::string>&) { Frame(); }
};

}  // namespace voxelle
