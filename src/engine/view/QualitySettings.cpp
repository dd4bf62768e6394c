#include <algorithm>

#include "engine/core/StaticState.h"
#include "engine/view/QualitySettings.h"

namespace voxelle {

namespace {
ShadowQuality g_shadows = ShadowQuality::All;
int g_mapSize = 2048;
StaticState::Registrar g_reset{[] {
  g_shadows = ShadowQuality::All;
  g_mapSize = 2048;
}};
}  // namespace

ShadowQuality QualitySettings::shadows() { return g_shadows; }
void QualitySettings::SetShadows(ShadowQuality q) { g_shadows = q; }
int QualitySettings::shadowMapSize() { return g_mapSize; }
void QualitySettings::SetShadowMapSize(int pixels) { g_mapSize = std::clamp(pixels, 256, 4096); }

}  // namespace voxelle
