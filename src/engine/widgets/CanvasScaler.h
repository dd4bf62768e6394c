#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace voxelle {

// Sizes a canvas for the screen it is shown on. With ScaleWithScreenSize the
// layout is designed at `referenceResolution` and scaled by a blend of the
// width ratio and the height ratio, taken in log space so that a screen
// twice as wide and half as tall as the reference keeps a scale of 1 at a
// weight of 0.5.
class CanvasScaler : public Behaviour {
  VOXELLE_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 = scale by width, 1 = scale by height
  float scaleFactor = 1;         // ConstantPixelSize only

  // Canvas units to screen pixels on a screen of this size.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  // The same, on the current runtime's screen.
  float CurrentScaleFactor() const;
};

}  // namespace voxelle
