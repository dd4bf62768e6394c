#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Collider;
class SceneObject;
class Transform;

// The result of a ray cast. An empty `collider` means nothing was hit; the
// other fields are then zero. The collider is held by a watching reference,
// so a hit kept in a field across frames reads as empty once the collider
// has been destroyed with its level, instead of pointing at freed memory.
struct RayHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;

  // The hit collider's scene object and transform; null when nothing was hit.
  SceneObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace voxelle
