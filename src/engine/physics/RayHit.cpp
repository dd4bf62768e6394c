#include "engine/physics/RayHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace voxelle {

SceneObject* RayHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RayHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

}  // namespace voxelle
