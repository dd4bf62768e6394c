#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rgba.h"

namespace voxelle {

// The sun: a directional light shining along its object's +Z, plus the
// scene's ambient light (a sky colour from above, a ground colour from below).
class Light : public Component {
  VOXELLE_COMPONENT(Light)
 public:
  // The first enabled light on an active object, or null.
  static Light* sun();

  bool enabled = true;
  Rgba color = Rgba::FromHex(0xFFF4E0);
  float intensity = 1.f;
  Rgba ambientSky = Rgba::FromHex(0xB8C8E8);
  Rgba ambientGround = Rgba::FromHex(0x8A7F78);
  float ambientIntensity = 0.55f;
  float shadowStrength = 0.6f;  // 0: no darkening in shadow, 1: only ambient
  bool castsShadows = true;
};

}  // namespace voxelle
