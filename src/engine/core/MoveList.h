#pragma once
#include <algorithm>
#include <vector>

namespace voxelle {

class Transform;

// The transforms that moved since the list was last taken, each listed
// once: a transform that is watched (Transform::Watch) adds itself when its
// pose, or its parent's, changes. Lets the physics world look at what moved
// instead of at every collider.
class MoveList {
 public:
  void Add(Transform* t) { moved_.push_back(t); }
  void Remove(const Transform* t) { std::erase(moved_, t); }
  // Hands the list over; each transform listed is ready to be listed again.
  std::vector<Transform*> Take();
  bool empty() const { return moved_.empty(); }

 private:
  std::vector<Transform*> moved_;
};

}  // namespace voxelle
