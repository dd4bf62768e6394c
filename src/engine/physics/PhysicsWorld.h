#pragma once
#include <memory>
#include <vector>

#include "engine/core/MoveList.h"
#include "engine/geometry/Ray.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/physics/TriggerMode.h"

namespace voxelle {

class Collider;
class Scene;
class SceneObject;

// The registry behind the physics service: every collider of the scene with
// its last-seen shape, three broad-phase trees (solid colliders that never
// moved since they joined, the other solids, and triggers: the contact step
// and trigger-blind rays never look at triggers, and what moves is kept out
// of the deep tree of a level's still blocks), and the bookkeeping of the
// contact step. Colliders and bodies talk
// to it through a weak handle, so one that outlives its runtime (on a
// template) simply finds no world.
class PhysicsWorld {
 public:
  PhysicsWorld(Scene& scene, PhysicsSettings settings);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current runtime, if there is one.
  static std::shared_ptr<PhysicsWorld> Current();

  // Calls from colliders and bodies.
  void Enqueue(Collider& c);
  void Forget(Collider& c);
  void ShapeChanged(Collider& c);
  void DropContacts(Collider& c);
  void BodiesChanged() { bodiesChanged_ = true; }

  // Brings every collider's shape up to date: new colliders join, moved ones
  // are taken again. Cheap when nothing moved since the last call.
  void Sync();
  bool Raycast(const Ray& ray, float maxDistance, TriggerMode triggers, RayHit& hit);
  std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, TriggerMode triggers);
  // The trigger-contact step.
  void Step();
  // After objects were put back where a snapshot had them: nothing has
  // moved, and what overlaps now was already overlapping.
  void Settle();

  PhysicsSettings& settings() { return settings_; }
  std::size_t colliderCount() const { return registered_; }

  // For the contact step.
  Scene& scene() { return scene_; }
  const std::vector<ColliderProxy>& proxies() const { return proxies_; }
  const std::vector<int>& bodyProxies() const { return bodies_; }
  const AabbTree& triggerTree() const { return triggers_; }
  // How far a proxy moved since the last step, or zero when it was put
  // there rather than moved (see PhysicsSettings::teleportDistance).
  Vec3 SweepMotion(int proxy) const;
  // Records where everything stands, for the next step's sweeps.
  void EndStep();

 private:
  int Register(Collider& c);
  void JoinPending();
  void PlaceJoined(const std::vector<int>& joined);
  void Unregister(int proxy);
  void Refresh(int proxy);
  void TakeShape(ColliderProxy& p, int proxy);
  void RecomputeBodies();
  void TakeMoves();
  Bounds TreeBounds(const ColliderProxy& p) const;
  void PlaceInTree(ColliderProxy& p, int index);
  void RemoveFromTree(ColliderProxy& p);
  AabbTree& TreeOf(const ColliderProxy& p);
  RayHit MakeHit(const Ray& ray, int proxy, float distance, Vec3 normal) const;
  template <typename Test>
  void CastThrough(const Ray& ray, float maxDistance, TriggerMode triggers, Test&& test) const;

  Scene& scene_;
  PhysicsSettings settings_;
  std::vector<ColliderProxy> proxies_;
  std::vector<int> freeSlots_;
  std::size_t registered_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::vector<Collider*> pending_;
  std::vector<int> dirty_;
  std::vector<int> meshProxies_;
  std::vector<int> bodies_;
  std::vector<int> movedSinceStep_;
  std::vector<int> movedLastStep_;
  bool bodiesChanged_ = false;
  AabbTree fixed_;
  AabbTree solids_;
  AabbTree triggers_;
  TriggerContacts contacts_;
  // Every registered collider's transform is watched: what moved is listed
  // here, so keeping up costs what moved, not what exists.
  MoveList moves_;
};

}  // namespace voxelle
