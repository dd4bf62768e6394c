#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace voxelle {

namespace {

bool KeyLess(const std::pair<const Collider*, const Collider*>& a,
             const std::pair<const Collider*, const Collider*>& b) {
  return a < b;
}

}  // namespace

std::vector<TriggerContacts::Pair> TriggerContacts::FindOverlaps(PhysicsWorld& world) const {
  std::vector<Pair> found;
  const auto& proxies = world.proxies();
  const float slop = world.settings().contactSlop;
  for (int b : world.bodyProxies()) {
    const ColliderProxy& body = proxies[std::size_t(b)];
    if (!body.shape.valid || !body.collider->isLive()) continue;
    const Vec3 bodyMotion = world.SweepMotion(b);
    // The body's whole path this step; the trigger tree holds each
    // trigger's path too, so a trigger that moved is found as well.
    Bounds path = body.bounds;
    Bounds start = body.bounds;
    start.center -= bodyMotion;
    path.Encapsulate(start);
    const Vec3 h = body.shape.box.halfExtents;
    const float thinnest = std::min(h.x, std::min(h.y, h.z));
    world.triggerTree().Query(AabbTree::Box::Of(path), [&](int t) {
      if (t == b) return true;
      const ColliderProxy& trig = proxies[std::size_t(t)];
      if (!trig.collider->isLive() || !trig.shape.valid) return true;
      if (trig.body != nullptr && trig.body == body.body) return true;  // parts of one body
      const Vec3 relative = bodyMotion - world.SweepMotion(t);
      // Short moves cannot carry a body past anything, and the plain test at
      // the end of the step is exact even while the body turns (a roll).
      const Vec3 motion = relative.Magnitude() > thinnest ? relative : Vec3::Zero();
      if (ShapeQueries::Overlap(body.shape, motion, trig.shape, slop))
        found.push_back({body.collider, trig.collider, body.serial, trig.serial});
      return true;
    });
  }
  std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return KeyLess(x.key(), y.key()); });
  found.erase(std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key() == y.key(); }),
              found.end());
  return found;
}

void TriggerContacts::Step(PhysicsWorld& world) {
  world.Sync();
  std::vector<Pair> now = FindOverlaps(world);
  std::vector<Pair> entered;
  for (const Pair& p : now) {
    const auto it = std::lower_bound(overlapping_.begin(), overlapping_.end(), p,
                                     [](const Pair& x, const Pair& y) { return KeyLess(x.key(), y.key()); });
    if (it == overlapping_.end() || it->key() != p.key()) entered.push_back(p);
  }
  overlapping_ = std::move(now);
  world.EndStep();
  // Handlers may switch colliders off, move things or cast rays; the set is
  // settled before any of them runs.
  std::sort(entered.begin(), entered.end(), [](const Pair& x, const Pair& y) {
    return std::tie(x.bodySerial, x.triggerSerial) < std::tie(y.bodySerial, y.triggerSerial);
  });
  Deliver(world, entered);
}

void TriggerContacts::Rebase(PhysicsWorld& world) {
  world.Sync();
  overlapping_ = FindOverlaps(world);
  world.EndStep();
}

void TriggerContacts::Deliver(PhysicsWorld& world, const std::vector<Pair>& entered) const {
  struct Contact {
    Ref<Collider> body, trigger;
  };
  std::vector<Contact> contacts;
  contacts.reserve(entered.size());
  for (const Pair& p : entered) contacts.push_back({p.body, p.trigger});
  Scene& scene = world.scene();
  // The collider's own object hears it, and so does the object of its body
  // when the collider sits on a child of it.
  auto tell = [&scene](Collider& receiver, Collider& other) {
    SceneObject& own = receiver.gameObject();
    Body* body = receiver.attachedBody();
    SceneObject* bodyObject = body ? &body->gameObject() : nullptr;
    scene.DeliverTriggerEnter(own, other);
    if (bodyObject && bodyObject != &own) scene.DeliverTriggerEnter(*bodyObject, other);
  };
  for (const Contact& c : contacts) {
    Collider* body = c.body.get();
    Collider* trigger = c.trigger.get();
    // An earlier contact of this step may have switched one of them off
    // (the cube lost on an enemy touches nothing more).
    if (!body || !trigger || !body->isLive() || !trigger->isLive()) continue;
    tell(*trigger, *body);
    body = c.body.get();
    trigger = c.trigger.get();
    if (body && trigger) tell(*body, *trigger);
  }
}

void TriggerContacts::Drop(const Collider& c) {
  std::erase_if(overlapping_, [&](const Pair& p) { return p.body == &c || p.trigger == &c; });
}

}  // namespace voxelle
