#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// Demo-only motion: shuttles between two points and/or spins about +Y, so
// the demo scene has a moving platform and a turning coin to look at.
class DemoMotion : public Behaviour {
  VOXELLE_COMPONENT(DemoMotion)
 public:
  Vec3 from{};
  Vec3 to{};
  float travelSeconds = 0;  // 0: stays put
  float spinDegreesPerSecond = 0;
  float bobHeight = 0;

  void Update() override;

 private:
  float clock_ = 0;
};

}  // namespace voxelle
