#include "engine/physics/Body.h"

#include "engine/physics/PhysicsWorld.h"

namespace voxelle {

// Which colliders a body carries depends on where it sits in the scene, so
// the world works that out again whenever a body comes or goes.
Body::Body() {
  if (auto world = PhysicsWorld::Current()) {
    world_ = world;
    world->BodiesChanged();
  }
}

Body::Body(const Body& other) : Component(other) {
  if (auto world = PhysicsWorld::Current()) {
    world_ = world;
    world->BodiesChanged();
  }
}

Body::~Body() {
  if (auto world = world_.lock()) world->BodiesChanged();
}

}  // namespace voxelle
