#pragma once
#include <cstdint>

#include "engine/geometry/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace voxelle {

class Body;
class Collider;
class Transform;

// What the physics world keeps about one registered collider: its shape as
// last seen, where it sits in the broad phase, and where it stood at the
// last contact step.
struct ColliderProxy {
  Collider* collider = nullptr;  // null: a free slot
  const Transform* transform = nullptr;
  std::uint64_t serial = 0;      // registration order; breaks ties the same way every run
  unsigned long long stamp = 0;  // the transform's change stamp when the shape was taken
  unsigned long long meshVersion = 0;
  ColliderShape shape;
  Bounds bounds;  // world box around the shape
  Body* body = nullptr;
  int leaf = -1;  // in the trigger tree, the fixed or the moving solid tree, or none
  bool inTriggerTree = false;
  bool inFixedTree = false;
  bool hasMoved = false;  // since it joined: it belongs with the moving solids
  bool dirty = false;  // a setting changed; take the shape again

  // At the last contact step.
  Vec3 stepCentre;
  Vec3 stepMotion;  // how far it moved over the step before
  Bounds stepBounds;
  bool liveAtStep = true;
  bool movedSinceStep = false;
};

}  // namespace voxelle
