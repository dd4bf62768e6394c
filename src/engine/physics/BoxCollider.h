#pragma once
#include "engine/physics/Collider.h"

namespace voxelle {

// A box in its object's frame: `center` and `size` are in the object's own
// units, so the box follows the object's position, rotation and scale.
class BoxCollider : public Collider {
  VOXELLE_COMPONENT(BoxCollider)
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);

  ColliderShape WorldShape() const override;

 private:
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

}  // namespace voxelle
