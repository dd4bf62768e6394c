#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <cmath>

namespace voxelle {

// std::min and std::max, not Vec3::Min's fmin: boxes hold no NaN, and these
// compile to single instructions where fmin is a library call. Inserting a
// level's colliders calls this tens of thousands of times.
AabbTree::Box AabbTree::Union(const Box& a, const Box& b) {
  return {{std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y), std::min(a.lo.z, b.lo.z)},
          {std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y), std::max(a.hi.z, b.hi.z)}};
}

float AabbTree::Area(const Box& b) {
  const Vec3 d = b.hi - b.lo;
  return 2.f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

AabbTree::Box AabbTree::Grow(const Bounds& b) const {
  const Vec3 m{margin_, margin_, margin_};
  return {b.min() - m, b.max() + m};
}

bool AabbTree::EnterDistance(const RaySetup& r, const Box& b, float maxT, float& t) {
  const float o[3] = {r.origin.x, r.origin.y, r.origin.z};
  const float lo[3] = {b.lo.x, b.lo.y, b.lo.z};
  const float hi[3] = {b.hi.x, b.hi.y, b.hi.z};
  float tNear = 0.f, tFar = maxT;
  for (int i = 0; i < 3; ++i) {
    if (r.parallel[i]) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) * r.inv[i];
    float t1 = (hi[i] - o[i]) * r.inv[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  t = tNear;
  return true;
}

int AabbTree::Allocate() {
  if (free_ < 0) {
    nodes_.emplace_back();
    free_ = int(nodes_.size()) - 1;
    nodes_.back().parent = -1;
  }
  const int id = free_;
  Node& n = nodes_[std::size_t(id)];
  free_ = n.parent;  // free nodes chain through `parent`
  n = Node{};
  n.height = 0;
  return id;
}

void AabbTree::Free(int id) {
  Node& n = nodes_[std::size_t(id)];
  n = Node{};
  n.parent = free_;
  free_ = id;
}

int AabbTree::Insert(const Bounds& bounds, int userData) {
  const int leaf = Allocate();
  Node& n = nodes_[std::size_t(leaf)];
  n.box = Grow(bounds);
  n.user = userData;
  InsertLeaf(leaf);
  ++leafCount_;
  return leaf;
}

std::vector<int> AabbTree::InsertMany(const std::vector<NewLeaf>& batch) {
  constexpr std::size_t kSmallBatch = 16;
  std::vector<int> handles;
  handles.reserve(batch.size());
  if (batch.size() < kSmallBatch) {
    for (const NewLeaf& l : batch) handles.push_back(Insert(l.bounds, l.userData));
    return handles;
  }
  // Centres side by side, so the splits run over a flat array.
  std::vector<Placed> placed;
  placed.reserve(batch.size());
  for (const NewLeaf& l : batch) {
    const int leaf = Allocate();
    Node& n = nodes_[std::size_t(leaf)];
    n.box = Grow(l.bounds);
    n.user = l.userData;
    handles.push_back(leaf);
    placed.push_back({n.box.lo + n.box.hi, leaf});  // twice the centre: only the order matters
  }
  leafCount_ += int(batch.size());
  const int branch = BuildRange(placed.data(), placed.data() + placed.size(), -1);
  if (root_ < 0) {
    root_ = branch;
    return handles;
  }
  // The branch stands beside what the tree held (the leaving level's
  // colliders, most often, about to go); refitting balances the top.
  const int top = Allocate();
  Node& t = nodes_[std::size_t(top)];
  t.child1 = root_;
  t.child2 = branch;
  t.height = 1 + std::max(nodes_[std::size_t(root_)].height, nodes_[std::size_t(branch)].height);
  nodes_[std::size_t(root_)].parent = top;
  nodes_[std::size_t(branch)].parent = top;
  root_ = top;
  Refit(top);
  return handles;
}

// Splits the leaves in two halves along the longest spread of their
// centres, each half a branch of its own: heights differ by one at most.
int AabbTree::BuildRange(Placed* first, Placed* last, int parent) {
  if (last - first == 1) {
    Node& leaf = nodes_[std::size_t(first->leaf)];
    leaf.parent = parent;
    leaf.height = 0;
    return first->leaf;
  }
  Vec3 lo = first->centre, hi = first->centre;
  for (const Placed* i = first + 1; i != last; ++i) {
    lo = {std::min(lo.x, i->centre.x), std::min(lo.y, i->centre.y), std::min(lo.z, i->centre.z)};
    hi = {std::max(hi.x, i->centre.x), std::max(hi.y, i->centre.y), std::max(hi.z, i->centre.z)};
  }
  const Vec3 size = hi - lo;
  Placed* mid = first + (last - first) / 2;
  auto split = [&](auto along) {
    std::nth_element(first, mid, last, [&](const Placed& a, const Placed& b) { return along(a) < along(b); });
  };
  if (size.x >= size.y && size.x >= size.z) split([](const Placed& p) { return p.centre.x; });
  else if (size.y >= size.z) split([](const Placed& p) { return p.centre.y; });
  else split([](const Placed& p) { return p.centre.z; });
  const int node = Allocate();
  const int child1 = BuildRange(first, mid, node);
  const int child2 = BuildRange(mid, last, node);
  Node& n = nodes_[std::size_t(node)];
  const Node& a = nodes_[std::size_t(child1)];
  const Node& b = nodes_[std::size_t(child2)];
  n.parent = parent;
  n.child1 = child1;
  n.child2 = child2;
  n.height = 1 + std::max(a.height, b.height);
  n.box = Union(a.box, b.box);
  return node;
}

void AabbTree::Remove(int leaf) {
  // The boxes above keep what they held: still around everything left, and
  // a level torn down takes its branch with it leaf by leaf, so shrinking
  // and balancing the path to the root at every leaf would be work thrown
  // away. The next insert or move through a branch tightens it again.
  RemoveLeaf(leaf, false);
  Free(leaf);
  --leafCount_;
}

void AabbTree::Move(int leaf, const Bounds& bounds) {
  const Box tight{bounds.min(), bounds.max()};
  const Box& grown = nodes_[std::size_t(leaf)].box;
  // Leave it when it still fits and the grown box is not far too loose (a
  // box swept over a long move must shrink back once the move is over).
  const float slack = 4.f * margin_;
  const Box loosest{tight.lo - Vec3{slack, slack, slack}, tight.hi + Vec3{slack, slack, slack}};
  if (grown.Contains(tight) && loosest.Contains(grown)) return;
  RemoveLeaf(leaf);
  nodes_[std::size_t(leaf)].box = Grow(bounds);
  InsertLeaf(leaf);
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[std::size_t(leaf)].parent = -1;
    return;
  }
  const Box leafBox = nodes_[std::size_t(leaf)].box;
  // Walk down to the sibling that makes the tree's total surface grow least.
  int index = root_;
  while (!nodes_[std::size_t(index)].isLeaf()) {
    const Node& n = nodes_[std::size_t(index)];
    const float area = Area(n.box);
    const float combined = Area(Union(n.box, leafBox));
    const float here = 2.f * combined;                // a new parent of this node and the leaf
    const float inherited = 2.f * (combined - area);  // growth every deeper choice also pays
    auto descendCost = [&](int child) {
      const Node& c = nodes_[std::size_t(child)];
      const float grown = Area(Union(c.box, leafBox));
      return (c.isLeaf() ? grown : grown - Area(c.box)) + inherited;
    };
    const float cost1 = descendCost(n.child1), cost2 = descendCost(n.child2);
    if (here < cost1 && here < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2;
  }
  const int sibling = index;
  const int oldParent = nodes_[std::size_t(sibling)].parent;
  const int newParent = Allocate();
  {
    Node& p = nodes_[std::size_t(newParent)];
    p.parent = oldParent;
    p.box = Union(leafBox, nodes_[std::size_t(sibling)].box);
    p.height = nodes_[std::size_t(sibling)].height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
  }
  if (oldParent >= 0) {
    Node& op = nodes_[std::size_t(oldParent)];
    (op.child1 == sibling ? op.child1 : op.child2) = newParent;
  } else {
    root_ = newParent;
  }
  nodes_[std::size_t(sibling)].parent = newParent;
  nodes_[std::size_t(leaf)].parent = newParent;
  Refit(newParent);
}

void AabbTree::RemoveLeaf(int leaf, bool refit) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  const int parent = nodes_[std::size_t(leaf)].parent;
  const int grand = nodes_[std::size_t(parent)].parent;
  const Node& p = nodes_[std::size_t(parent)];
  const int sibling = p.child1 == leaf ? p.child2 : p.child1;
  if (grand >= 0) {
    Node& g = nodes_[std::size_t(grand)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    nodes_[std::size_t(sibling)].parent = grand;
    Free(parent);
    if (refit) Refit(grand);
    else FixHeights(grand);
  } else {
    root_ = sibling;
    nodes_[std::size_t(sibling)].parent = -1;
    Free(parent);
  }
  nodes_[std::size_t(leaf)].parent = -1;
}

void AabbTree::FixHeights(int index) {
  for (; index >= 0; index = nodes_[std::size_t(index)].parent) {
    Node& n = nodes_[std::size_t(index)];
    const int h = 1 + std::max(nodes_[std::size_t(n.child1)].height, nodes_[std::size_t(n.child2)].height);
    if (h == n.height) return;
    n.height = h;
  }
}

void AabbTree::Refit(int index) {
  while (index >= 0) {
    index = Balance(index);
    Node& n = nodes_[std::size_t(index)];
    const Node& a = nodes_[std::size_t(n.child1)];
    const Node& b = nodes_[std::size_t(n.child2)];
    n.height = 1 + std::max(a.height, b.height);
    n.box = Union(a.box, b.box);
    index = n.parent;
  }
}

// If one child of `iA` is more than one level taller than the other, lifts
// the taller child into A's place and hands A one of its children. Returns
// the node now standing where A stood.
int AabbTree::Balance(int iA) {
  Node& A = nodes_[std::size_t(iA)];
  if (A.isLeaf() || A.height < 2) return iA;
  const int iB = A.child1, iC = A.child2;
  const int diff = nodes_[std::size_t(iC)].height - nodes_[std::size_t(iB)].height;
  if (diff >= -1 && diff <= 1) return iA;

  // `up` is the taller child, `keep` the other one A keeps.
  const bool cTaller = diff > 1;
  const int iUp = cTaller ? iC : iB;
  const int iKeep = cTaller ? iB : iC;
  Node& Up = nodes_[std::size_t(iUp)];
  const int iF = Up.child1, iG = Up.child2;
  const Node& F = nodes_[std::size_t(iF)];
  const Node& G = nodes_[std::size_t(iG)];

  // Up takes A's place.
  Up.parent = A.parent;
  if (Up.parent >= 0) {
    Node& P = nodes_[std::size_t(Up.parent)];
    (P.child1 == iA ? P.child1 : P.child2) = iUp;
  } else {
    root_ = iUp;
  }
  A.parent = iUp;
  Up.child1 = iA;
  // Up keeps its taller child; A gets the shorter one in Up's old slot.
  const int iTall = F.height > G.height ? iF : iG;
  const int iShort = iTall == iF ? iG : iF;
  Up.child2 = iTall;
  if (cTaller)
    A.child2 = iShort;
  else
    A.child1 = iShort;
  nodes_[std::size_t(iShort)].parent = iA;

  const Node& K = nodes_[std::size_t(iKeep)];
  const Node& S = nodes_[std::size_t(iShort)];
  const Node& T = nodes_[std::size_t(iTall)];
  A.box = Union(K.box, S.box);
  A.height = 1 + std::max(K.height, S.height);
  Up.box = Union(A.box, T.box);
  Up.height = 1 + std::max(A.height, T.height);
  return iUp;
}

bool AabbTree::Validate() const {
  if (root_ < 0) return leafCount_ == 0;
  if (nodes_[std::size_t(root_)].parent != -1) return false;
  int leaves = 0;
  if (ValidateNode(root_, leaves) < 0) return false;
  return leaves == leafCount_;
}

// Height of the subtree, or -1 when an invariant is broken.
int AabbTree::ValidateNode(int index, int& leaves) const {
  const Node& n = nodes_[std::size_t(index)];
  if (n.isLeaf()) {
    ++leaves;
    return n.height == 0 && n.child2 < 0 ? 0 : -1;
  }
  const Node& a = nodes_[std::size_t(n.child1)];
  const Node& b = nodes_[std::size_t(n.child2)];
  if (a.parent != index || b.parent != index) return -1;
  if (!n.box.Contains(a.box) || !n.box.Contains(b.box)) return -1;
  const int ha = ValidateNode(n.child1, leaves), hb = ValidateNode(n.child2, leaves);
  if (ha < 0 || hb < 0) return -1;
  const int h = 1 + std::max(ha, hb);
  return h == n.height ? h : -1;
}

}  // namespace voxelle
