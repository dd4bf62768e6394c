#pragma once
#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/geometry/OrientedBox.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// A collider as placed in the world at one moment. `box` is the solid box of
// a box collider (or of a mesh that is a box); for any other mesh it is the
// turned box around the mesh, and the triangles of `mesh`, placed by
// meshPosition/Rotation/Scale, are what rays and contacts test.
struct ColliderShape {
  bool valid = false;  // false: nothing to hit (a mesh collider without a mesh)
  OrientedBox box;
  std::shared_ptr<const Mesh> mesh;
  Vec3 meshPosition;
  Quat meshRotation;
  Vec3 meshScale{1, 1, 1};

  bool usesTriangles() const { return mesh != nullptr; }
};

}  // namespace voxelle
