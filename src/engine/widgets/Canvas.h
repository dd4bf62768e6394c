#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class SceneObject;

// The root of an interface drawn over the whole screen. Everything below it
// is laid out in canvas units (screen pixels divided by the scale factor of
// a CanvasScaler on the same object, or 1 without one). Canvases draw in
// ascending sortingOrder, equal orders in creation order; within a canvas
// later objects in the hierarchy draw on top. A canvas below another
// canvas is part of the outer one.
class Canvas : public Behaviour {
  VOXELLE_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;

  float scaleFactor() const;
  // The canvas's size in canvas units on the current screen.
  Vec2 size() const;

  // The outermost canvas above (or on) `object`, or null when it is not part
  // of any interface.
  static Canvas* RootOf(const SceneObject& object);
};

}  // namespace voxelle
