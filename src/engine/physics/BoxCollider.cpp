#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace voxelle {

void BoxCollider::SetCenter(Vec3 c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 s) {
  size_ = s;
  ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  const Vec3 s = Vec3::Scale(t.lossyScale(), size_) * 0.5f;
  ColliderShape shape;
  shape.valid = true;
  shape.box.center = t.TransformPoint(center_);
  shape.box.rotation = t.rotation();
  shape.box.halfExtents = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  return shape;
}

}  // namespace voxelle
