#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/widgets/Affine2.h"
#include "engine/widgets/Rect.h"

namespace voxelle {

class Canvas;
class SceneObject;

// Where a rectangle sits, and how the rectangle maps to screen pixels.
struct RectGeometry {
  Rect rect;           // in the object's own space; the pivot is the origin
  Affine2 toScreen;    // own space → screen pixels (origin bottom-left, y up)
  Canvas* canvas = nullptr;  // null: not under any canvas, nothing else is valid

  bool valid() const { return canvas != nullptr; }
  // The four corners on screen: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> ScreenCorners() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // False when the rectangle is flattened to nothing on screen.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  // The rectangle's size in screen pixels per canvas unit (for crisp text).
  float PixelsPerUnit() const;
};

// An interface object's layout rectangle, relative to its parent's. The
// anchors (0..1 of the parent's rectangle, (0,0) bottom-left) say which
// part of the parent it follows; sizeDelta is what it adds to the distance
// between the anchors; the pivot (0..1 of its own rectangle) is the point
// that anchoredPosition places, measured from the anchors' reference point.
//
// The anchored position, the scale and the rotation live on the object's
// Transform (local position x and y, local scale, local rotation), so
// animations that move or scale an object move and scale its widget too.
// An object under a canvas without a RectTransform fills its parent.
class RectTransform : public Component {
  VOXELLE_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Anchors at one point with this size in canvas units.
  void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {});
  // Fills the parent, inset by `inset` on every side.
  void SetStretch(float inset = 0);
  // Keeps the anchors and changes sizeDelta so the rectangle gets this size.
  void SetSize(Vec2 size);

  // Size of the rectangle in canvas units, now.
  Vec2 size() const { return Resolve(gameObject()).rect.size(); }

  static RectGeometry Resolve(const SceneObject& object);
};

}  // namespace voxelle
