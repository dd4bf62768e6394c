#include "engine/platform/sdl/DisplayDensity.h"

#include <cmath>

namespace voxelle {

float DisplayDensity::Choose(bool reported, float dpi) {
  if (!reported || !std::isfinite(dpi) || dpi < 20.f || dpi > 2000.f) return kFallbackDpi;
  return dpi;
}

}  // namespace voxelle
