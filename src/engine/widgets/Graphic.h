#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Rgba.h"
#include "engine/widgets/RectTransform.h"

namespace voxelle {

// Something an interface draws in its layout rectangle: a colour, and
// whether it catches the pointer (raycastTarget). Buttons and other
// controls tint their target graphic; the tint multiplies the colour the
// game sets, so fades written to `color` and pressed looks do not fight.
class Graphic : public Behaviour {
 public:
  Rgba color = Rgba::White();
  bool raycastTarget = true;

  Rgba tint() const { return tint_; }
  void SetTint(Rgba t) { tint_ = t; }
  // The colour it is drawn with.
  Rgba drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

  RectGeometry geometry() const { return RectTransform::Resolve(gameObject()); }
  // Shown on screen: enabled, on an active object, under a canvas.
  bool isDrawn() const;

 private:
  Rgba tint_ = Rgba::White();
};

}  // namespace voxelle
