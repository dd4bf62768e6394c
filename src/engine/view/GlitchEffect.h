#pragma once
#include "engine/core/Component.h"

namespace voxelle {

// The analog-glitch screen effect on a camera: an enabled flag and four
// strengths in 0..1. Each strength keeps its value while the effect is off.
class GlitchEffect : public Component {
  VOXELLE_COMPONENT(GlitchEffect)
 public:
  // The one on the main camera, or null.
  static GlitchEffect* instance();

  bool enabled = false;

  float scanLineJitter() const { return scanLineJitter_; }
  float verticalJump() const { return verticalJump_; }
  float horizontalShake() const { return horizontalShake_; }
  float colorDrift() const { return colorDrift_; }
  void SetScanLineJitter(float v);
  void SetVerticalJump(float v);
  void SetHorizontalShake(float v);
  void SetColorDrift(float v);

  // Shows at all: enabled with some strength.
  bool isVisible() const;

 private:
  float scanLineJitter_ = 0;
  float verticalJump_ = 0;
  float horizontalShake_ = 0;
  float colorDrift_ = 0;
};

}  // namespace voxelle
