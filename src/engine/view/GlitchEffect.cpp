#include "engine/view/GlitchEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"

namespace voxelle {

GlitchEffect* GlitchEffect::instance() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<GlitchEffect>() : nullptr;
}

void GlitchEffect::SetScanLineJitter(float v) { scanLineJitter_ = Mathf::Clamp01(v); }
void GlitchEffect::SetVerticalJump(float v) { verticalJump_ = Mathf::Clamp01(v); }
void GlitchEffect::SetHorizontalShake(float v) { horizontalShake_ = Mathf::Clamp01(v); }
void GlitchEffect::SetColorDrift(float v) { colorDrift_ = Mathf::Clamp01(v); }

bool GlitchEffect::isVisible() const {
  return enabled && (scanLineJitter_ > 0 || verticalJump_ > 0 || horizontalShake_ > 0 || colorDrift_ > 0);
}

}  // namespace voxelle
