#pragma once
#include <array>
#include <vector>

#include "engine/geometry/Bounds.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// The broad phase: a bounding-volume tree whose leaves are colliders' boxes,
// grown by a margin so that small moves leave the tree alone. Inserting
// picks the sibling that adds the least surface; rotations keep it balanced
// whatever the insertion order (levels arrive row by row). Queries touch
// only the branches they overlap, so thousands of blocks stay cheap.
class AabbTree {
 public:
  struct Box {
    Vec3 lo, hi;
    static Box Of(const Bounds& b) { return {b.min(), b.max()}; }
    bool Contains(const Box& o) const {
      return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && hi.x >= o.hi.x && hi.y >= o.hi.y && hi.z >= o.hi.z;
    }
    bool Overlaps(const Box& o) const {
      return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z && hi.z >= o.lo.z;
    }
  };

  explicit AabbTree(float margin = 0.1f) : margin_(margin) {}

  // Returns the leaf's handle.
  int Insert(const Bounds& bounds, int userData);
  struct NewLeaf {
    Bounds bounds;
    int userData;
  };
  // Inserts many leaves at once and returns their handles, in order. A large
  // batch (a level's colliders, arriving together as it is entered) is built
  // into a branch of its own top down, for a fraction of the cost of
  // inserting its leaves one by one; a small one is inserted leaf by leaf.
  std::vector<int> InsertMany(const std::vector<NewLeaf>& batch);
  void Remove(int leaf);
  // Moves a leaf to new bounds; the tree changes only when they leave the
  // grown box, or the grown box has become far too big for them.
  void Move(int leaf, const Bounds& bounds);

  int userData(int leaf) const { return nodes_[std::size_t(leaf)].user; }
  const Box& grownBox(int leaf) const { return nodes_[std::size_t(leaf)].box; }
  int leafCount() const { return leafCount_; }
  int height() const { return root_ < 0 ? 0 : nodes_[std::size_t(root_)].height; }

  // Calls visit(userData) for every leaf whose grown box overlaps `box`;
  // visit returns false to stop.
  template <typename Visit>
  void Query(const Box& box, Visit&& visit) const;

  // Walks the leaves whose grown boxes the segment origin + t·direction,
  // 0 ≤ t ≤ maxT, passes through, nearest branch first. test(userData, maxT)
  // returns the new limit: the distance of a hit closer than maxT, or maxT.
  // Branches that begin beyond the limit are skipped.
  template <typename Test>
  void RayCast(Vec3 origin, Vec3 direction, float maxT, Test&& test) const;

  // Checks the tree's invariants (for tests): parent links, heights, boxes
  // that contain their children, leaf count.
  bool Validate() const;

 private:
  struct Node {
    Box box;
    int parent = -1;
    int child1 = -1;
    int child2 = -1;
    int height = -1;  // 0 for a leaf, -1 when free
    int user = -1;
    bool isLeaf() const { return child1 < 0; }
  };

  // A stack that lives on the caller's frame unless the tree is very deep.
  template <typename T>
  class SmallStack {
   public:
    void push(T v) {
      if (size_ < fixed_.size())
        fixed_[size_] = v;
      else
        spill_.push_back(v);
      ++size_;
    }
    T pop() {
      --size_;
      if (size_ >= fixed_.size()) {
        T v = spill_.back();
        spill_.pop_back();
        return v;
      }
      return fixed_[size_];
    }
    bool empty() const { return size_ == 0; }

   private:
    std::array<T, 64> fixed_{};
    std::vector<T> spill_;
    std::size_t size_ = 0;
  };

  struct RaySetup {
    Vec3 origin;
    float inv[3];
    bool parallel[3];
  };

  int Allocate();
  void Free(int node);
  struct Placed {
    Vec3 centre;
    int leaf;
  };
  int BuildRange(Placed* first, Placed* last, int parent);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf, bool refit = true);
  void FixHeights(int node);
  int Balance(int node);
  void Refit(int node);
  Box Grow(const Bounds& b) const;
  static Box Union(const Box& a, const Box& b);
  static float Area(const Box& b);
  static bool EnterDistance(const RaySetup& r, const Box& b, float maxT, float& t);
  int ValidateNode(int node, int& leaves) const;

  std::vector<Node> nodes_;
  int root_ = -1;
  int free_ = -1;
  int leafCount_ = 0;
  float margin_;
};

template <typename Visit>
void AabbTree::Query(const Box& box, Visit&& visit) const {
  if (root_ < 0) return;
  SmallStack<int> stack;
  stack.push(root_);
  while (!stack.empty()) {
    const Node& n = nodes_[std::size_t(stack.pop())];
    if (!n.box.Overlaps(box)) continue;
    if (n.isLeaf()) {
      if (!visit(n.user)) return;
    } else {
      stack.push(n.child1);
      stack.push(n.child2);
    }
  }
}

template <typename Test>
void AabbTree::RayCast(Vec3 origin, Vec3 direction, float maxT, Test&& test) const {
  if (root_ < 0) return;
  RaySetup r{origin, {}, {}};
  const float d[3] = {direction.x, direction.y, direction.z};
  for (int i = 0; i < 3; ++i) {
    r.parallel[i] = d[i] == 0.f;
    r.inv[i] = r.parallel[i] ? 0.f : 1.f / d[i];
  }
  // Each entry keeps the distance at which its box was entered, so a branch
  // can be dropped once a nearer hit has been found.
  struct Entry {
    int node;
    float enter;
  };
  SmallStack<Entry> stack;
  float t;
  if (!EnterDistance(r, nodes_[std::size_t(root_)].box, maxT, t)) return;
  stack.push({root_, t});
  while (!stack.empty()) {
    const Entry e = stack.pop();
    if (e.enter > maxT) continue;
    const Node& n = nodes_[std::size_t(e.node)];
    if (n.isLeaf()) {
      maxT = test(n.user, maxT);
      continue;
    }
    float t1, t2;
    const bool h1 = EnterDistance(r, nodes_[std::size_t(n.child1)].box, maxT, t1);
    const bool h2 = EnterDistance(r, nodes_[std::size_t(n.child2)].box, maxT, t2);
    // The nearer child goes on top, so it is searched first.
    if (h1 && h2) {
      stack.push(t1 <= t2 ? Entry{n.child2, t2} : Entry{n.child1, t1});
      stack.push(t1 <= t2 ? Entry{n.child1, t1} : Entry{n.child2, t2});
    } else if (h1) {
      stack.push({n.child1, t1});
    } else if (h2) {
      stack.push({n.child2, t2});
    }
  }
}

}  // namespace voxelle
