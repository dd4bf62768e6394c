#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeTest.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeQueries.h"

namespace voxelle {

namespace {
void EraseValue(std::vector<int>& v, int value) { std::erase(v, value); }
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings settings)
    : scene_(scene),
      settings_(settings),
      fixed_(settings.treeMargin),
      solids_(settings.treeMargin),
      triggers_(settings.treeMargin) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders still alive (on templates, or outliving the scene) must not
  // call back into a world that is gone; their weak handles expire with it.
  for (Collider* c : pending_) c->pendingSlot_ = -1;
  for (ColliderProxy& p : proxies_)
    if (p.collider) {
      p.collider->proxy_ = -1;
      p.collider->transform().Unwatch();
    }
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Current() {
  if (!Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().physics().world();
}

// ---------------------------------------------------------------- joining

// A new collider has no object yet (it is attached right after it is made),
// so it waits until the next look at the world to find out where it lives.
void PhysicsWorld::Enqueue(Collider& c) {
  c.pendingSlot_ = int(pending_.size());
  pending_.push_back(&c);
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.pendingSlot_ >= 0) {
    const auto slot = std::size_t(c.pendingSlot_);
    pending_[slot] = pending_.back();
    pending_[slot]->pendingSlot_ = int(slot);
    pending_.pop_back();
    c.pendingSlot_ = -1;
  }
  if (c.proxy_ >= 0) Unregister(c.proxy_);
}

int PhysicsWorld::Register(Collider& c) {
  int index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = int(proxies_.size());
    proxies_.emplace_back();
  }
  ColliderProxy& p = proxies_[std::size_t(index)];
  p = ColliderProxy{};
  p.collider = &c;
  p.transform = &c.transform();
  p.serial = nextSerial_++;
  c.proxy_ = index;
  ++registered_;
  if (As<MeshCollider>(&c)) meshProxies_.push_back(index);
  c.transform().Watch(moves_);
  TakeShape(p, index);
  // A new collider stands where it was made; it did not move there.
  p.stepCentre = p.shape.box.center;
  p.stepBounds = p.bounds;
  p.stepMotion = Vec3::Zero();
  return index;
}

// Colliders join together: a level entered brings hundreds at once, and
// each tree takes in its share in one go.
void PhysicsWorld::JoinPending() {
  // Registering may not add to the list, but handle it as if it could.
  std::vector<Collider*> waiting;
  waiting.swap(pending_);
  std::vector<int> joined;
  joined.reserve(waiting.size());
  if (waiting.size() > freeSlots_.size()) proxies_.reserve(proxies_.size() + waiting.size() - freeSlots_.size());
  for (Collider* c : waiting) {
    c->pendingSlot_ = -1;
    if (c->gameObject().scene() == &scene_ && !c->IsDestroyRequested()) joined.push_back(Register(*c));
    // Anything else sits on a template: its clones join on their own.
  }
  PlaceJoined(joined);
}

// As PlaceInTree does for one new collider, for many.
void PhysicsWorld::PlaceJoined(const std::vector<int>& joined) {
  for (int index : joined) {
    ColliderProxy& p = proxies_[std::size_t(index)];
    p.inTriggerTree = p.collider->isTrigger();
    p.inFixedTree = !p.inTriggerTree && !p.hasMoved;
  }
  for (AabbTree* tree : {&fixed_, &solids_, &triggers_}) {
    std::vector<AabbTree::NewLeaf> batch;
    std::vector<int> owners;
    for (int index : joined) {
      const ColliderProxy& p = proxies_[std::size_t(index)];
      if (!p.shape.valid || &TreeOf(p) != tree) continue;
      batch.push_back({TreeBounds(p), index});
      owners.push_back(index);
    }
    const std::vector<int> leaves = tree->InsertMany(batch);
    for (std::size_t i = 0; i < owners.size(); ++i) proxies_[std::size_t(owners[i])].leaf = leaves[i];
  }
}

void PhysicsWorld::Unregister(int index) {
  ColliderProxy& p = proxies_[std::size_t(index)];
  Collider* c = p.collider;
  contacts_.Drop(*c);
  RemoveFromTree(p);
  c->transform().Unwatch();
  EraseValue(meshProxies_, index);
  EraseValue(bodies_, index);
  EraseValue(dirty_, index);
  EraseValue(movedSinceStep_, index);
  EraseValue(movedLastStep_, index);
  c->proxy_ = -1;
  p = ColliderProxy{};
  freeSlots_.push_back(index);
  --registered_;
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (c.proxy_ < 0) return;
  ColliderProxy& p = proxies_[std::size_t(c.proxy_)];
  if (p.dirty) return;
  p.dirty = true;
  dirty_.push_back(c.proxy_);
}

void PhysicsWorld::DropContacts(Collider& c) { contacts_.Drop(c); }

// ---------------------------------------------------------------- keeping up

void PhysicsWorld::Sync() {
  if (!pending_.empty()) JoinPending();
  if (bodiesChanged_) RecomputeBodies();
  if (!dirty_.empty()) {
    std::vector<int> changed;
    changed.swap(dirty_);
    for (int i : changed) {
      ColliderProxy& p = proxies_[std::size_t(i)];
      if (!p.collider) continue;
      p.dirty = false;
      Refresh(i);
    }
  }
  for (int i : meshProxies_) {
    const ColliderProxy& p = proxies_[std::size_t(i)];
    if (p.shape.mesh && p.shape.mesh->version() != p.meshVersion) Refresh(i);
  }
  if (!moves_.empty()) TakeMoves();
}

// A moved transform's colliders are found on its own object (a handful of
// components), not looked up in a table as large as the level.
void PhysicsWorld::TakeMoves() {
  for (const Transform* t : moves_.Take())
    for (const auto& component : t->gameObject().components()) {
      const auto* c = As<const Collider>(component.get());
      if (!c || c->proxy_ < 0) continue;
      const ColliderProxy& p = proxies_[std::size_t(c->proxy_)];
      if (p.collider == c && p.transform->changeStamp() != p.stamp) Refresh(c->proxy_);
    }
}

void PhysicsWorld::RecomputeBodies() {
  bodiesChanged_ = false;
  bodies_.clear();
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    ColliderProxy& p = proxies_[i];
    if (!p.collider) continue;
    p.body = p.collider->attachedBody();
    if (p.body) bodies_.push_back(int(i));
  }
}

void PhysicsWorld::TakeShape(ColliderProxy& p, int index) {
  p.shape = p.collider->WorldShape();
  p.stamp = p.transform->changeStamp();
  p.meshVersion = p.shape.mesh ? p.shape.mesh->version() : 0;
  p.bounds = p.shape.valid ? p.shape.box.WorldBounds() : Bounds(p.transform->position(), Vec3::Zero());
  // A move may be a change of parent, and so of body.
  Body* body = p.collider->attachedBody();
  if (body != p.body) {
    if (!p.body)
      bodies_.push_back(index);
    else if (!body)
      EraseValue(bodies_, index);
    p.body = body;
  }
}

void PhysicsWorld::Refresh(int index) {
  ColliderProxy& p = proxies_[std::size_t(index)];
  p.hasMoved = true;
  TakeShape(p, index);
  PlaceInTree(p, index);
  if (!p.movedSinceStep) {
    p.movedSinceStep = true;
    movedSinceStep_.push_back(index);
  }
}

// A trigger's leaf covers where it stood at the last step too, so a body
// looking along its own path finds a trigger that came toward it.
Bounds PhysicsWorld::TreeBounds(const ColliderProxy& p) const {
  if (!p.inTriggerTree) return p.bounds;
  Bounds b = p.bounds;
  b.Encapsulate(p.stepBounds);
  return b;
}

AabbTree& PhysicsWorld::TreeOf(const ColliderProxy& p) {
  if (p.inTriggerTree) return triggers_;
  return p.inFixedTree ? fixed_ : solids_;
}

void PhysicsWorld::PlaceInTree(ColliderProxy& p, int index) {
  const bool wantTrigger = p.collider->isTrigger();
  const bool wantFixed = !wantTrigger && !p.hasMoved;
  if (!p.shape.valid || (p.leaf >= 0 && (p.inTriggerTree != wantTrigger || p.inFixedTree != wantFixed)))
    RemoveFromTree(p);
  if (!p.shape.valid) return;
  if (p.leaf < 0) {
    p.inTriggerTree = wantTrigger;
    p.inFixedTree = wantFixed;
    p.leaf = TreeOf(p).Insert(TreeBounds(p), index);
  } else {
    TreeOf(p).Move(p.leaf, TreeBounds(p));
  }
}

void PhysicsWorld::RemoveFromTree(ColliderProxy& p) {
  if (p.leaf < 0) return;
  TreeOf(p).Remove(p.leaf);
  p.leaf = -1;
}

// ---------------------------------------------------------------- rays

// Solid colliders first; the triggers are then searched only as far as the
// nearest solid hit, if that is all the caller wants. A hit at the limit
// still counts, so which tree is searched first changes no answer.
template <typename Test>
void PhysicsWorld::CastThrough(const Ray& ray, float maxDistance, TriggerMode triggers, Test&& test) const {
  float limit = maxDistance;
  auto tracked = [&](int index, float maxT) { return limit = test(index, maxT); };
  fixed_.RayCast(ray.origin, ray.direction, limit, tracked);
  solids_.RayCast(ray.origin, ray.direction, limit, tracked);
  if (triggers == TriggerMode::Collide) triggers_.RayCast(ray.origin, ray.direction, limit, tracked);
}

RayHit PhysicsWorld::MakeHit(const Ray& ray, int index, float distance, Vec3 normal) const {
  RayHit hit;
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = proxies_[std::size_t(index)].collider;
  return hit;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, TriggerMode triggers, RayHit& hit) {
  hit = RayHit{};
  if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
  Sync();
  int best = -1;
  float bestDistance = maxDistance;
  Vec3 bestNormal;
  auto test = [&](int index, float limit) {
    const ColliderProxy& p = proxies_[std::size_t(index)];
    float d;
    Vec3 n;
    if (!p.collider->isLive() || !ShapeQueries::Raycast(p.shape, ray, limit, d, n)) return bestDistance;
    // Equal distances go to the older collider, so every run agrees.
    const bool tie = d == bestDistance && (best < 0 || p.serial < proxies_[std::size_t(best)].serial);
    if (d < bestDistance || tie) {
      best = index;
      bestDistance = d;
      bestNormal = n;
    }
    return bestDistance;
  };
  CastThrough(ray, maxDistance, triggers, test);
  if (best < 0) return false;
  hit = MakeHit(ray, best, bestDistance, bestNormal);
  return true;
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, TriggerMode triggers) {
  std::vector<RayHit> hits;
  if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return hits;
  Sync();
  struct Found {
    float distance;
    std::uint64_t serial;
    int index;
    Vec3 normal;
  };
  std::vector<Found> found;
  auto test = [&](int index, float limit) {
    const ColliderProxy& p = proxies_[std::size_t(index)];
    float d;
    Vec3 n;
    if (p.collider->isLive() && ShapeQueries::Raycast(p.shape, ray, limit, d, n))
      found.push_back({d, p.serial, index, n});
    return limit;
  };
  CastThrough(ray, maxDistance, triggers, test);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
  });
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(MakeHit(ray, f.index, f.distance, f.normal));
  return hits;
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::Step() { contacts_.Step(*this); }

void PhysicsWorld::Settle() {
  // Two ends of step: the first takes up the jump, the second stops it.
  Sync();
  EndStep();
  EndStep();
  contacts_.Rebase(*this);
}

Vec3 PhysicsWorld::SweepMotion(int index) const {
  const ColliderProxy& p = proxies_[std::size_t(index)];
  if (!p.liveAtStep) return Vec3::Zero();  // switched back on: it starts where it is
  const Vec3 motion = p.shape.box.center - p.stepCentre;
  // A sudden jump is a teleport; slowing down (a landing) is still a move.
  if (motion.Magnitude() > p.stepMotion.Magnitude() + settings_.teleportDistance) return Vec3::Zero();
  return motion;
}

void PhysicsWorld::EndStep() {
  // Whatever moved during the last step but not this one has stopped.
  for (int i : movedLastStep_) {
    ColliderProxy& p = proxies_[std::size_t(i)];
    if (!p.collider || p.movedSinceStep) continue;
    p.stepMotion = Vec3::Zero();
    p.stepBounds = p.bounds;
    PlaceInTree(p, i);  // a trigger's leaf no longer needs to cover its old place
  }
  for (int i : movedSinceStep_) {
    ColliderProxy& p = proxies_[std::size_t(i)];
    if (!p.collider) continue;
    p.stepMotion = p.shape.box.center - p.stepCentre;
    p.stepCentre = p.shape.box.center;
    p.stepBounds = p.bounds;
    p.movedSinceStep = false;
    p.liveAtStep = p.collider->isLive();
  }
  for (int i : bodies_) {
    ColliderProxy& p = proxies_[std::size_t(i)];
    p.liveAtStep = p.collider->isLive();
  }
  movedLastStep_.swap(movedSinceStep_);
  movedSinceStep_.clear();
}

}  // namespace voxelle
