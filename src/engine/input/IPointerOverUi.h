#pragma once
#include "engine/math/Vec2.h"

namespace voxelle {

// Answers "does this screen point lie over an interface element?". The
// widget layer implements it; until it does, nothing is ever over one.
class IPointerOverUi {
 public:
  virtual ~IPointerOverUi() = default;
  // fingerId is the touch's finger, or -1 for the primary pointer.
  virtual bool IsPointerOverUi(Vec2 screenPosition, int fingerId) const = 0;
};

// The stand-in used while there are no widgets.
class NoPointerOverUi : public IPointerOverUi {
 public:
  bool IsPointerOverUi(Vec2, int) const override { return false; }
};

}  // namespace voxelle
