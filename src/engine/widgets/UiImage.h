#pragma once
#include <memory>

#include "engine/widgets/Graphic.h"

namespace voxelle {

class Texture2D;

// A picture (or a plain colour without one) in its layout rectangle. It can
// show only part of itself: a horizontal or vertical bar, or a pie that
// sweeps from fillOrigin (0 bottom, 1 right, 2 top, 3 left) through
// fillAmount × 360 degrees. (Named apart from the screenshot Image.)
class UiImage : public Graphic {
  VOXELLE_COMPONENT(UiImage)
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  std::shared_ptr<Texture2D> sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from
  // the bottom, 1 from the top. Radial: the edge the sweep starts on.
  int fillOrigin = 0;
  bool fillClockwise = true;
};

}  // namespace voxelle
