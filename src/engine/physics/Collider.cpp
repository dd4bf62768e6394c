#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace voxelle {

Collider::Collider() {
  if (auto world = PhysicsWorld::Current()) {
    world_ = world;
    world->Enqueue(*this);
  }
}

// A copy keeps the settings but is a collider of its own, waiting to join
// the world the way a new one does.
Collider::Collider(const Collider& other) : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_) {
  if (auto world = PhysicsWorld::Current()) {
    world_ = world;
    world->Enqueue(*this);
  }
}

Collider::~Collider() {
  if (auto world = world_.lock()) world->Forget(*this);
}

void Collider::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!value)
    if (auto world = world_.lock()) world->DropContacts(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

bool Collider::isLive() const {
  const SceneObject& o = gameObject();
  if (!enabled_ || IsDestroyRequested() || o.scene() == nullptr || !o.activeInHierarchy()) return false;
  // Destroying an object marks only that object until the end of the frame.
  for (const SceneObject* p = &o; p != nullptr; p = p->parent())
    if (p->IsDestroyRequested()) return false;
  return true;
}

Bounds Collider::bounds() const {
  const ColliderShape s = WorldShape();
  return s.valid ? s.box.WorldBounds() : Bounds(transform().position(), Vec3::Zero());
}

Body* Collider::attachedBody() const { return gameObject().GetComponentInParent<Body>(); }

void Collider::ShapeChanged() {
  if (auto world = world_.lock()) world->ShapeChanged(*this);
}

}  // namespace voxelle
