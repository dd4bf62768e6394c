#include "engine/widgets/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace voxelle {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float logWidth = std::log2(float(screenWidth) / referenceResolution.x);
  const float logHeight = std::log2(float(screenHeight) / referenceResolution.y);
  const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::CurrentScaleFactor() const {
  if (!Runtime::HasCurrent()) return 1;
  const Screen& s = Runtime::Current().screen();
  return ScaleFactorFor(s.width, s.height);
}

}  // namespace voxelle
