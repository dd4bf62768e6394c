#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include <algorithm>
#include <random>

#include "PhysicsScene.h"
#include "engine/core/Template.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/ShapeQueries.h"

using namespace voxelle;
using voxelle::testing::ExpectNear;
using voxelle::testing::PhysicsScene;

namespace {

constexpr float kEps = 1e-4f;

}  // namespace

// Blocks along +X (the middle one a trigger), registered in every order:
// the nearest always comes first.
TEST(Raycast, ReportsTheNearestHitWhateverTheOrderOfTheColliders) {
  const std::vector<std::vector<float>> orders = {{2, 4, 6}, {6, 4, 2}, {4, 6, 2}, {6, 2, 4}};
  for (const auto& order : orders) {
    PhysicsScene s;
    for (float x : order) s.Block("b" + std::to_string(int(x)), {x, 0, 0}, Vec3::One(), x == 4);
    RayHit hit;
    ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "b2");
    EXPECT_NEAR(hit.distance, 1.5f, kEps);
    ExpectNear(hit.point, {1.5f, 0, 0});
    ExpectNear(hit.normal, Vec3::Left());

    const auto all = s.physics().RaycastAll(Vec3::Zero(), Vec3::Right(), 100);
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i].gameObject()->name(), "b" + std::to_string(2 + 2 * int(i)));
      EXPECT_NEAR(all[i].distance, 1.5f + 2 * float(i), kEps);
    }
    EXPECT_FALSE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 1.4f, hit)) << "maxDistance is a limit";
  }
}

TEST(Raycast, SeesTriggersOnlyWhenAskedTo) {
  PhysicsScene s;
  s.Trigger("water", {2, 0, 0});
  s.Block("wall", {4, 0, 0});
  RayHit hit;
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "water") << "triggers are seen by default";
  EXPECT_TRUE(hit.collider->isTrigger());

  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit, TriggerMode::Ignore));
  EXPECT_EQ(hit.gameObject()->name(), "wall");
  EXPECT_NEAR(hit.distance, 3.5f, kEps);
  EXPECT_FALSE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 3, hit, TriggerMode::Ignore))
      << "a trigger within reach is no hit for a caller that ignores triggers";

  const auto solid = s.physics().RaycastAll(Vec3::Zero(), Vec3::Right(), 100, TriggerMode::Ignore);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0].gameObject()->name(), "wall");
  EXPECT_EQ(s.physics().RaycastAll(Vec3::Zero(), Vec3::Right(), 100).size(), 2u);
}

TEST(Raycast, AMissLeavesAnEmptyHit) {
  PhysicsScene s;
  s.Block("wall", {4, 0, 0});
  RayHit hit;
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
  EXPECT_FALSE(s.physics().Raycast(Vec3::Zero(), Vec3::Up(), 100, hit));
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, Vec3::Zero());
  EXPECT_EQ(hit.normal, Vec3::Zero());
  EXPECT_FALSE(s.physics().Raycast(Vec3::Zero(), Vec3::Zero(), 100, hit)) << "no direction, no hit";
}

// The probes of the player cube start inside or at the edge of its own box.
TEST(Raycast, ARayStartingInsideABoxDoesNotStopOnIt) {
  PhysicsScene s;
  s.BodyCube("cube", {0, 0, 0});
  s.Block("ground", {0, -1, 0});
  s.Block("wall", {1, 0, 0});
  RayHit hit;
  ASSERT_TRUE(s.physics().Raycast({0, 0, 0}, Vec3::Down(), 1000, hit));
  EXPECT_EQ(hit.gameObject()->name(), "ground");
  EXPECT_NEAR(hit.distance, 0.5f, kEps);
  // A side probe: from 0.45 beside the centre (just outside the 0.8 box), 0.9 long.
  ASSERT_TRUE(s.physics().Raycast({0.45f, 0, 0}, Vec3::Right(), 0.9f, hit));
  EXPECT_EQ(hit.gameObject()->name(), "wall");
  EXPECT_NEAR(hit.distance, 0.05f, kEps);
}

TEST(Raycast, OnlyLiveCollidersAreHit) {
  struct Case {
    const char* what;
    void (*off)(BoxCollider&);
    void (*on)(BoxCollider&);
  } cases[] = {
      {"collider disabled", [](BoxCollider& c) { c.SetEnabled(false); }, [](BoxCollider& c) { c.SetEnabled(true); }},
      {"object inactive", [](BoxCollider& c) { c.gameObject().SetActive(false); },
       [](BoxCollider& c) { c.gameObject().SetActive(true); }},
      {"parent inactive", [](BoxCollider& c) { c.gameObject().parent()->SetActive(false); },
       [](BoxCollider& c) { c.gameObject().parent()->SetActive(true); }},
  };
  for (const Case& k : cases) {
    PhysicsScene s;
    SceneObject* parent = s.scene().CreateObject("parent");
    BoxCollider* near = s.Block("near", {2, 0, 0});
    near->gameObject().SetParent(parent);
    s.Block("far", {4, 0, 0});
    RayHit hit;
    ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "near") << k.what;
    k.off(*near);
    ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "far") << k.what;
    EXPECT_EQ(s.physics().RaycastAll(Vec3::Zero(), Vec3::Right()).size(), 1u) << k.what;
    k.on(*near);
    ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "near") << k.what << ", back on";
  }
}

TEST(Raycast, DestroyedCollidersVanishAndOldHitsReadEmpty) {
  PhysicsScene s;
  BoxCollider* block = s.Block("block", {2, 0, 0});
  RayHit kept;
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, kept));
  s.scene().Destroy(&block->gameObject());
  RayHit hit;
  EXPECT_FALSE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit)) << "gone as soon as destroyed";
  s.app.Step();  // the object is freed at the end of the frame
  EXPECT_FALSE(kept.collider) << "a kept hit must not point at a freed collider";
  EXPECT_EQ(kept.gameObject(), nullptr);
  EXPECT_EQ(s.physics().colliderCount(), 0u);
}

TEST(Raycast, TemplatesAreNotInTheWorldButTheirClonesAre) {
  PhysicsScene s;
  Template level("level");
  SceneObject* block = level.root().CreateChild("block");
  block->transform().SetLocalPosition({2, 0, 0});
  block->AddComponent<BoxCollider>();
  RayHit hit;
  EXPECT_FALSE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
  s.scene().Instantiate(level.root(), Vec3{0, 0, 0}, Quat::Identity());
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Right(), 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "block");
  EXPECT_EQ(s.physics().colliderCount(), 1u);
}

// Moves, turns, scales and setting changes are all seen by the very next
// ray, in the same frame, including a block's first move ever.
TEST(Raycast, FollowsTheTransformAtOnce) {
  PhysicsScene s;
  SceneObject* platform = s.scene().CreateObject("platform");
  BoxCollider* block = s.Block("block", {0, 0, 5});
  block->gameObject().SetParent(platform);
  RayHit hit;
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  s.app.Step();
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 4.5f, kEps);

  block->transform().SetPosition({0, 0, 8});
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 7.5f, kEps) << "own move";

  platform->transform().SetPosition({0, 0, -2});
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 5.5f, kEps) << "parent's move";

  platform->transform().SetLocalScale({1, 1, 2});  // local z 8 → world 14, now 2 deep
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 13.f, kEps) << "parent's scale";
  EXPECT_NEAR(block->bounds().size().z, 2.f, kEps);

  block->SetSize({1, 1, 3});
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 11.f, kEps) << "collider size";

  block->SetCenter({0, 0, -1});  // 2 world units back, through the parent's scale
  ASSERT_TRUE(s.physics().Raycast(Vec3::Zero(), Vec3::Forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 9.f, kEps) << "collider centre";
}

// A cube mid-roll is turned 45°: rays meet its faces, not its bounds.
TEST(Raycast, MeetsATurnedBoxInItsOwnFrame) {
  PhysicsScene s;
  BoxCollider* cube = s.Block("cube", {0, 0, 0});
  cube->transform().SetRotation(Quat::Euler(0, 0, 45));
  const float reach = std::sqrt(0.5f);
  EXPECT_NEAR(cube->bounds().extents.x, reach, kEps);
  RayHit hit;
  // Along a face of the turned square, through a corner of its bounds.
  EXPECT_FALSE(s.physics().Raycast({-2.6f, -1.4f, 0}, {1, 1, 0}, 100, hit));
  ASSERT_TRUE(s.physics().Raycast({-2, 0.2f, 0}, {1, 0, 0}, 100, hit));
  EXPECT_NEAR(hit.distance, 2 - (reach - 0.2f), kEps);
  ExpectNear(hit.normal, Vec3{-1, 1, 0}.Normalized());
}

TEST(Raycast, MeshCollidersMeetTheFrontOfTheirTriangles) {
  PhysicsScene s;
  // A ramp rising toward +Z: its slope faces up and back (-Z).
  auto ramp = std::make_shared<Mesh>("ramp");
  ramp->SetVertices({{-1, 0, -1}, {1, 0, -1}, {-1, 1, 1}, {1, 1, 1}});
  ramp->SetTriangles({0, 2, 1, 1, 2, 3});
  SceneObject* o = s.scene().CreateObject("ramp");
  o->transform().SetPosition({0, 0, 5});
  o->transform().SetLocalScale({1, 2, 1});  // twice as steep
  o->AddComponent<MeshCollider>()->SetSharedMesh(ramp);
  RayHit hit;
  ASSERT_TRUE(s.physics().Raycast({0, 5, 5}, Vec3::Down(), 100, hit));
  EXPECT_NEAR(hit.point.y, 1.f, kEps) << "halfway up the two-unit slope at the ramp's middle";
  ExpectNear(hit.normal, Vec3{0, 1, -1}.Normalized());
  EXPECT_FALSE(s.physics().Raycast({0, -5, 5}, Vec3::Up(), 100, hit)) << "from below: the back of the slope";

  // A mesh that is a box is a solid box: a ray from inside does not hit it.
  SceneObject* b = s.scene().CreateObject("boxMesh");
  b->transform().SetPosition({10, 0, 0});
  b->AddComponent<MeshCollider>()->SetSharedMesh(Mesh::MakeBox());
  ASSERT_TRUE(s.physics().Raycast({8, 0, 0}, Vec3::Right(), 100, hit));
  EXPECT_EQ(hit.gameObject(), b);
  EXPECT_NEAR(hit.distance, 1.5f, kEps);
  EXPECT_FALSE(s.physics().Raycast({10, 0, 0}, Vec3::Right(), 100, hit));

  // Reshaping the shared mesh is seen at once.
  ramp->SetVertices({{-1, 0, -1}, {1, 0, -1}, {-1, 2, 1}, {1, 2, 1}});
  ASSERT_TRUE(s.physics().Raycast({0, 5, 5}, Vec3::Down(), 100, hit));
  EXPECT_NEAR(hit.point.y, 2.f, kEps);
}

// A level of 2,000 blocks, some moving between casts: the broad phase must
// never hide the collider a plain scan of every shape finds.
TEST(Raycast, AgreesWithAScanOfEveryCollider) {
  PhysicsScene s;
  std::vector<BoxCollider*> all;
  for (int z = 0; z < 40; ++z)
    for (int x = 0; x < 50; ++x) {
      const bool hole = (x * 7 + z * 3) % 5 == 0;
      all.push_back(s.Block("b", {float(x), hole ? -1.f : 0.f, float(z)}, Vec3::One(), (x + z) % 11 == 0));
    }
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-5, 55), dir(-1, 1);
  for (int i = 0; i < 300; ++i) {
    if (i % 10 == 0) {
      BoxCollider* mover = all[rng() % all.size()];
      mover->transform().SetPosition(mover->transform().position() + Vec3{dir(rng), dir(rng), dir(rng)} * 3.f);
    }
    const Ray ray({across(rng), 5 * dir(rng) + 3, across(rng)}, Vec3{dir(rng), dir(rng) - 0.5f, dir(rng)});
    const TriggerMode mode = i % 2 ? TriggerMode::Ignore : TriggerMode::Collide;
    float best = 200;
    Collider* want = nullptr;
    for (BoxCollider* c : all) {
      if (mode == TriggerMode::Ignore && c->isTrigger()) continue;
      float d;
      Vec3 n;
      if (ShapeQueries::Raycast(c->WorldShape(), ray, best, d, n) && d < best) {
        best = d;
        want = c;
      }
    }
    RayHit hit;
    const bool got = s.physics().Raycast(ray, hit, 200, mode);
    ASSERT_EQ(got, want != nullptr) << "ray " << i;
    if (!want) continue;
    EXPECT_NEAR(hit.distance, best, kEps) << "ray " << i;
    EXPECT_EQ(hit.collider.get(), want) << "ray " << i << " (ties go to the older collider)";
  }
}

// Two blocks side by side, a ray down their shared edge: both tops are met
// at the same distance, and the older block wins, whichever of them has
// moved since it joined (blocks that moved are kept apart from the still
// ones) and whether the ray wants every hit or the nearest.
TEST(Raycast, ATieGoesToTheOlderColliderWhicheverOfThemMoved) {
  struct Case {
    const char* name;
    bool olderMoves, newerMoves;
  };
  const Case cases[] = {{"neither", false, false}, {"the older", true, false}, {"the newer", false, true}, {"both", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    BoxCollider* older = s.Block("older", {0, 0, 0});
    BoxCollider* newer = s.Block("newer", {1, 0, 0});
    RayHit hit;
    ASSERT_TRUE(s.physics().Raycast({0.5f, 3, 0}, Vec3::Down(), 10, hit));  // both join the world
    // A move there and back: the same place, but no longer a still block.
    for (auto [moves, block] : {std::pair{c.olderMoves, older}, std::pair{c.newerMoves, newer}}) {
      if (!moves) continue;
      const Vec3 home = block->transform().position();
      block->transform().SetPosition(home + Vec3{0, 5, 0});
      s.physics().Raycast({9, 9, 9}, Vec3::Down(), 1, hit);
      block->transform().SetPosition(home);
    }
    ASSERT_TRUE(s.physics().Raycast({0.5f, 3, 0}, Vec3::Down(), 10, hit));
    EXPECT_EQ(hit.collider.get(), older);
    EXPECT_NEAR(hit.distance, 2.5f, kEps);
    const auto all = s.physics().RaycastAll({0.5f, 3, 0}, Vec3::Down(), 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.get(), older);
    EXPECT_EQ(all[1].collider.get(), newer);
    ASSERT_TRUE(s.physics().Raycast({0.5f, 3, 0}, Vec3::Down(), 2.5f, hit)) << "a hit at the limit counts";
    EXPECT_EQ(hit.collider.get(), older);
  }
}

// The world hears of moves from the transforms it watches: two colliders on
// one object both follow it, and one switched off leaves the other following.
TEST(Raycast, CollidersSharingAnObjectFollowItUntilRemoved) {
  PhysicsScene s;
  BoxCollider* near = s.Block("two", {0, 0, 5});
  auto* far = near->gameObject().AddComponent<BoxCollider>();
  far->SetCenter({0, 0, 3});
  RayHit hit;
  auto distanceAlong = [&](Vec3 from) {
    return s.physics().Raycast(from, Vec3::Forward(), 100, hit) ? hit.distance : -1.f;
  };
  EXPECT_NEAR(distanceAlong(Vec3::Zero()), 4.5f, kEps);
  near->transform().SetPosition({4, 0, 5});
  EXPECT_NEAR(distanceAlong({4, 0, 0}), 4.5f, kEps);
  EXPECT_LT(distanceAlong(Vec3::Zero()), 0.f) << "gone from where it was";
  near->SetEnabled(false);
  near->transform().SetPosition({8, 0, 5});
  EXPECT_NEAR(distanceAlong({8, 0, 0}), 7.5f, kEps) << "the second collider still follows";
}
