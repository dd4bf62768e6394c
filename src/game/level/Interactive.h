#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rgba.h"
#include "game/level/Elevator.h"

namespace voxelle {

class CloneMap;

// A platform wired to a switch: each press slides its whole travel at once,
// shakes the camera, shows a light beam for three seconds and flashes yellow.
// It keeps none of the elevator's own behaviour.
class Interactive : public Elevator {
  VOXELLE_COMPONENT(Interactive)

  Ref<SceneObject> iTrigger;  // the switch's scene object

  void Init() override;
  void EndTurnProcess(const std::string& message) override;
  void Move() override;
  void On(float) override {}
  void RemapReferences(const CloneMap& map) override;

  static constexpr float kBeamSeconds = 3.f;
  static constexpr float kFlashSeconds = 3.f;

 private:
  void Press();
  Sequence Beam();
  void HideBeam();
  void SetColour(Rgba c);
};

}  // namespace voxelle
