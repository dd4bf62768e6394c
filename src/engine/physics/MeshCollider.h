#pragma once
#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

namespace voxelle {

// A collider shaped by a mesh it shares with others (a clone shares its
// template's mesh). Rays and contacts meet the mesh's triangles; a mesh that
// is a box (Mesh::IsBox) is taken as that solid box instead. Without a mesh
// it touches nothing.
class MeshCollider : public Collider {
  VOXELLE_COMPONENT(MeshCollider)
 public:
  const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

  ColliderShape WorldShape() const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace voxelle
