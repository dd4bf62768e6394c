#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace voxelle {

Physics::Physics(Scene& scene, PhysicsSettings settings) : world_(std::make_shared<PhysicsWorld>(scene, settings)) {}

Physics::~Physics() = default;

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit, TriggerMode triggers) {
  return world_->Raycast(Ray(origin, direction), maxDistance, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, RayHit& hit, float maxDistance, TriggerMode triggers) {
  return world_->Raycast(Ray(ray.origin, ray.direction), maxDistance, triggers, hit);
}

std::vector<RayHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, TriggerMode triggers) {
  return world_->RaycastAll(Ray(origin, direction), maxDistance, triggers);
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, TriggerMode triggers) {
  return world_->RaycastAll(Ray(ray.origin, ray.direction), maxDistance, triggers);
}

void Physics::Step() { world_->Step(); }
void Physics::Settle() { world_->Settle(); }

std::size_t Physics::colliderCount() const {
  world_->Sync();
  return world_->colliderCount();
}

PhysicsSettings& Physics::settings() { return world_->settings(); }

}  // namespace voxelle
