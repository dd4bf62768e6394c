#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "engine/physics/AabbTree.h"

using namespace voxelle;

namespace {

struct Leaf {
  Bounds bounds;
  int handle = -1;
};

float RayEnter(const AabbTree::Box& b, Vec3 o, Vec3 d, float maxT) {
  float d0;
  const Bounds box = Bounds::FromMinMax(b.lo, b.hi);
  if (!box.IntersectRay(Ray(o, d), d0) || d0 > maxT) return -1;
  return d0;
}

}  // namespace

// Inserts, moves and removes at random and checks every query against a
// plain scan over the leaves the tree says it holds. Leaves arrive one by
// one, or in batches large and small (a level entered brings its colliders
// at once).
TEST(AabbTree, AnswersLikeAScanThroughChurn) {
  for (const int batchSize : {1, 5, 25}) {
    SCOPED_TRACE("batches of " + std::to_string(batchSize));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20, 20), size(0.2f, 3), unit(-1, 1);
    AabbTree tree(0.1f);
    std::vector<Leaf> leaves;
    auto randomBounds = [&] { return Bounds({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)}); };
    for (int round = 0; round < 40; ++round) {
      for (int i = 0; i < 25; i += batchSize) {
        std::vector<AabbTree::NewLeaf> batch;
        for (int k = 0; k < batchSize; ++k) {
          batch.push_back({randomBounds(), int(leaves.size())});
          leaves.push_back(Leaf{batch.back().bounds});
        }
        const std::vector<int> handles = batchSize == 1 ? std::vector<int>{tree.Insert(batch[0].bounds, batch[0].userData)}
                                                        : tree.InsertMany(batch);
        ASSERT_EQ(handles.size(), batch.size());
        for (std::size_t k = 0; k < batch.size(); ++k) leaves[std::size_t(batch[k].userData)].handle = handles[k];
      }
      for (Leaf& l : leaves) {
        if (l.handle < 0 || rng() % 3 != 0) continue;
        l.bounds.center += Vec3{unit(rng), unit(rng), unit(rng)} * (rng() % 2 ? 0.05f : 4.f);
        tree.Move(l.handle, l.bounds);
      }
      for (Leaf& l : leaves)
        if (l.handle >= 0 && rng() % 7 == 0) {
          tree.Remove(l.handle);
          l.handle = -1;
        }
      ASSERT_TRUE(tree.Validate()) << "round " << round;

      for (int q = 0; q < 20; ++q) {
        const AabbTree::Box query = AabbTree::Box::Of(randomBounds());
        std::set<int> got, want;
        tree.Query(query, [&](int user) {
          got.insert(user);
          return true;
        });
        for (std::size_t i = 0; i < leaves.size(); ++i) {
          const Leaf& l = leaves[i];
          if (l.handle < 0) continue;
          EXPECT_TRUE(tree.grownBox(l.handle).Contains(AabbTree::Box::Of(l.bounds))) << "a leaf outgrew its box";
          if (tree.grownBox(l.handle).Overlaps(query)) want.insert(int(i));
        }
        EXPECT_EQ(got, want) << "round " << round;

        // The nearest leaf box a ray enters, found with pruning, matches the scan.
        const Vec3 o{pos(rng), pos(rng), pos(rng)};
        const Vec3 d = Vec3{unit(rng), unit(rng), unit(rng)}.Normalized();
        float best = 1e9f;
        tree.RayCast(o, d, 1e9f, [&](int user, float maxT) {
          const float t = RayEnter(tree.grownBox(leaves[std::size_t(user)].handle), o, d, maxT);
          if (t >= 0) best = std::min(best, t);
          return t >= 0 ? std::min(maxT, t) : maxT;
        });
        float scan = 1e9f;
        for (const Leaf& l : leaves)
          if (l.handle >= 0) {
            const float t = RayEnter(tree.grownBox(l.handle), o, d, 1e9f);
            if (t >= 0) scan = std::min(scan, t);
          }
        EXPECT_FLOAT_EQ(best, scan) << "round " << round << " query " << q;
      }
    }
  }
}

// Levels arrive row by row, the worst order for a naive tree.
TEST(AabbTree, StaysShallowWhenBlocksArriveInRows) {
  AabbTree tree;
  int n = 0;
  for (int z = 0; z < 50; ++z)
    for (int x = 0; x < 40; ++x) tree.Insert(Bounds({float(x), 0, float(z)}, Vec3::One()), n++);
  ASSERT_TRUE(tree.Validate());
  EXPECT_EQ(tree.leafCount(), 2000);
  EXPECT_LE(tree.height(), int(2 * std::log2(2000.0)) + 2);
}

// A level's blocks joining at once, beside the last level's that then leave
// one by one, as on entering a level: the tree stays whole and shallow.
TEST(AabbTree, ALevelJoiningAtOnceStaysShallowAsTheLastOneLeaves) {
  AabbTree tree;
  auto level = [](float y, int firstUser) {
    std::vector<AabbTree::NewLeaf> batch;
    for (int z = 0; z < 30; ++z)
      for (int x = 0; x < 20; ++x) batch.push_back({Bounds({float(x), y, float(z)}, Vec3::One()), firstUser++});
    return batch;
  };
  const std::vector<int> first = tree.InsertMany(level(0, 0));
  ASSERT_TRUE(tree.Validate());
  EXPECT_EQ(tree.height(), int(std::ceil(std::log2(600.0))));
  const std::vector<int> second = tree.InsertMany(level(5, 600));
  ASSERT_TRUE(tree.Validate());
  EXPECT_EQ(tree.leafCount(), 1200);
  for (int leaf : first) tree.Remove(leaf);
  ASSERT_TRUE(tree.Validate());
  EXPECT_EQ(tree.leafCount(), 600);
  EXPECT_LE(tree.height(), int(std::ceil(std::log2(600.0))) + 2);
  for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(tree.userData(second[i]), 600 + int(i));
}
