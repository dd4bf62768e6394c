#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

// The knob of an on/off switch: it slides to the right end of the track
// while the switch on its parent is on, to the left end while it is off.
class SwitchKnob : public Behaviour {
  VOXELLE_COMPONENT(SwitchKnob)
 public:
  static constexpr float kSlideSeconds = 0.12f;
  float travel = 0;  // canvas units from the middle of the track to either end

  void OnEnable() override;
  void LateUpdate() override;

 private:
  float Goal() const;
};

}  // namespace voxelle
