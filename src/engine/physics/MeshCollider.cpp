#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace voxelle {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::WorldShape() const {
  ColliderShape shape;
  if (!mesh_ || mesh_->vertices().empty()) return shape;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Bounds& local = mesh_->bounds();
  const Vec3 h = Vec3::Scale(scale, local.extents);
  shape.valid = true;
  shape.box.center = t.TransformPoint(local.center);
  shape.box.rotation = t.rotation();
  shape.box.halfExtents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
  if (!mesh_->IsBox()) {
    shape.mesh = mesh_;
    shape.meshPosition = t.position();
    shape.meshRotation = t.rotation();
    shape.meshScale = scale;
  }
  return shape;
}

}  // namespace voxelle
