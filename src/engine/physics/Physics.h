#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/geometry/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerMode.h"

namespace voxelle {

class PhysicsWorld;
class Scene;

// The platform's physics as the game sees it: ray casts against every
// collider of the scene, and trigger contacts. Reach it through
// Runtime::Current().physics().
//
// Ray casts always see the scene as it is at the moment of the call:
// colliders added, moved, switched off or destroyed just before are taken
// into account. A ray whose origin lies inside a solid box does not hit
// that box.
//
// The contact step runs once per frame, after the frame ticks and timed
// sequences (the runtime's AfterUpdate stage): every collider carrying a
// Body that has come to overlap a trigger since the last step produces one
// OnTriggerEnter on the behaviours of the trigger's object, then on those of
// the body's object, each told about the other collider.
class Physics : public FrameStage {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit Physics(Scene& scene, PhysicsSettings settings = {});
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The nearest collider the ray meets within maxDistance. On a miss `hit`
  // is emptied (no collider, zero fields) and false is returned.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
               TriggerMode triggers = TriggerMode::Collide);
  bool Raycast(const Ray& ray, RayHit& hit, float maxDistance = kInfinity, TriggerMode triggers = TriggerMode::Collide);
  // Every collider the ray meets, nearest first, one hit each.
  std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                 TriggerMode triggers = TriggerMode::Collide);
  std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                 TriggerMode triggers = TriggerMode::Collide);

  // The trigger-contact step; the runtime calls it every frame.
  void Step();
  // Forgets motion and takes today's overlaps as old ones (after a snapshot
  // was restored, so the jump back is no move through anything).
  void Settle();
  void AfterUpdate() override { Step(); }

  // Colliders registered with this scene's physics (new ones join at the
  // next query or step).
  std::size_t colliderCount() const;
  PhysicsSettings& settings();

  // The registry colliders and bodies hold on to.
  const std::shared_ptr<PhysicsWorld>& world() const { return world_; }

 private:
  std::shared_ptr<PhysicsWorld> world_;
};

}  // namespace voxelle
