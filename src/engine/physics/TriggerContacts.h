#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace voxelle {

class Collider;
class PhysicsWorld;

// The overlapping pairs of body colliders and triggers. Each step finds the
// pairs that overlap now (or were crossed on the way here); a pair that was
// not in the set at the last step produces one "enter", heard by the
// behaviours of both objects. A pair that stops overlapping leaves the set,
// so touching again later enters again.
class TriggerContacts {
 public:
  void Step(PhysicsWorld& world);
  // Forgets every pair of a collider that was switched off or destroyed.
  void Drop(const Collider& c);
  // Takes the overlaps standing now as known, without delivering any.
  void Rebase(PhysicsWorld& world);
  std::size_t overlapCount() const { return overlapping_.size(); }

 private:
  struct Pair {
    Collider* body;     // the collider that carries a body
    Collider* trigger;  // the trigger it overlaps
    std::uint64_t bodySerial;
    std::uint64_t triggerSerial;
    // The same two colliders found from either side make one pair.
    std::pair<const Collider*, const Collider*> key() const {
      return body < trigger ? std::pair<const Collider*, const Collider*>{body, trigger}
                            : std::pair<const Collider*, const Collider*>{trigger, body};
    }
  };

  std::vector<Pair> FindOverlaps(PhysicsWorld& world) const;
  void Deliver(PhysicsWorld& world, const std::vector<Pair>& entered) const;

  std::vector<Pair> overlapping_;  // sorted by key
};

}  // namespace voxelle
