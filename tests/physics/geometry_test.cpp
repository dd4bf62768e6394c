#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include <cmath>

#include "engine/geometry/Bounds.h"
#include "engine/geometry/CameraProjection.h"
#include "engine/geometry/ConvexSweep.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/OrientedBox.h"
#include "engine/geometry/RayTriangle.h"
#include "engine/math/Mathf.h"

using namespace voxelle;
using voxelle::testing::ExpectNear;

namespace {

constexpr float kEps = 1e-4f;

}  // namespace

TEST(Bounds, RayEntersFromOutsideOrStartsInside) {
  const Bounds box(Vec3::Zero(), Vec3::One() * 2);  // -1 … 1
  struct Case {
    const char* what;
    Ray ray;
    bool hit;
    float distance;
  } cases[] = {
      {"straight at a face", Ray({-5, 0, 0}, {1, 0, 0}), true, 4},
      {"origin inside", Ray({0.5f, 0, 0}, {1, 0, 0}), true, 0},
      {"box behind the origin", Ray({5, 0, 0}, {1, 0, 0}), false, 0},
      {"parallel, outside a slab", Ray({-5, 2, 0}, {1, 0, 0}), false, 0},
      {"grazing an edge", Ray({-5, 1, 0}, {1, 0, 0}), true, 4},
  };
  for (const Case& c : cases) {
    float d = -1;
    EXPECT_EQ(box.IntersectRay(c.ray, d), c.hit) << c.what;
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, kEps) << c.what;
    }
  }
  EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, Vec3::One() * 2))) << "touching boxes intersect";
  EXPECT_FALSE(box.Intersects(Bounds({2.01f, 0, 0}, Vec3::One() * 2)));
}

// A cube turned 45° about Y stands as a diamond: a ray through the corner of
// its axis-aligned bounds misses it, and a ray that meets it stops on the
// turned face with that face's normal.
TEST(OrientedBox, RaysMeetTheTurnedBoxNotItsBounds) {
  const OrientedBox box{Vec3::Zero(), Quat::Euler(0, 45, 0), Vec3::One() * 0.5f};
  const Bounds aabb = box.WorldBounds();
  EXPECT_NEAR(aabb.extents.x, std::sqrt(0.5f), kEps);

  const Ray corner({0.6f - 3, 0, 0.6f + 3}, {1, 0, -1});  // along the face, 0.35 outside it
  float enter;
  ASSERT_TRUE(aabb.IntersectRay(corner, enter)) << "the fixture must pass through the bounds";
  float d;
  Vec3 n;
  EXPECT_FALSE(box.RaycastFromOutside(corner, 100, d, n));

  ASSERT_TRUE(box.RaycastFromOutside(Ray({-2, 0, 0.2f}, {1, 0, 0}), 100, d, n));
  EXPECT_NEAR(d, 2 - (std::sqrt(0.5f) - 0.2f), kEps);
  ExpectNear(n, Vec3{-1, 0, 1}.Normalized());

  EXPECT_FALSE(box.RaycastFromOutside(Ray({0, 0, 0}, {1, 0, 0}), 100, d, n)) << "from inside: no hit";
  EXPECT_FALSE(box.RaycastFromOutside(Ray({-2, 0, 0.2f}, {1, 0, 0}), 1.0f, d, n)) << "beyond maxDistance";
}

TEST(RayTriangle, OnlyTheFrontFaceStopsARay) {
  // Clockwise seen from -Z, so its front faces -Z.
  const Vec3 a{0, 0, 0}, b{0, 1, 0}, c{1, 0, 0};
  ASSERT_LT(Vec3::Cross(b - a, c - a).z, 0);
  struct Case {
    const char* what;
    Vec3 origin, dir;
    bool hit;
  } cases[] = {
      {"from the front", {0.2f, 0.2f, -1}, {0, 0, 1}, true},
      {"from behind", {0.2f, 0.2f, 1}, {0, 0, -1}, false},
      {"outside the edge", {0.8f, 0.8f, -1}, {0, 0, 1}, false},
      {"parallel", {0.2f, 0.2f, -1}, {1, 0, 0}, false},
      {"triangle behind the origin", {0.2f, 0.2f, 1}, {0, 0, 1}, false},
  };
  for (const Case& k : cases) {
    float t = -1;
    EXPECT_EQ(RaycastTriangleFront(k.origin, k.dir, a, b, c, 10, t), k.hit) << k.what;
    if (k.hit) {
      EXPECT_NEAR(t, 1, kEps) << k.what;
    }
  }
}

TEST(Mesh, KnowsWhenItIsABox) {
  auto box = Mesh::MakeBox({2, 1, 3});
  EXPECT_TRUE(box->IsBox());
  ExpectNear(box->bounds().size(), {2, 1, 3});
  // Every triangle of the box faces outward.
  const auto& v = box->vertices();
  const auto& t = box->triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vec3 n = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    EXPECT_GT(Vec3::Dot(n, v[t[i]]), 0) << "triangle " << i / 3;
  }

  // The same corners, but one triangle cut from corner to opposite corner
  // through the inside of the box.
  Mesh cut;
  cut.SetVertices(box->vertices());
  auto tris = box->triangles();
  auto cornerIndex = [&](Vec3 c) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] == c) return std::uint32_t(i);
    return std::uint32_t(0);
  };
  tris[0] = cornerIndex({-1, -0.5f, -1.5f});
  tris[1] = cornerIndex({1, 0.5f, 1.5f});
  tris[2] = cornerIndex({1, -0.5f, 1.5f});
  cut.SetTriangles(tris);
  EXPECT_FALSE(cut.IsBox());

  Mesh ramp;  // a wedge: six corners only
  ramp.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
  ramp.SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 0, 4, 1, 1, 4, 5, 0, 2, 4, 1, 5, 3});
  EXPECT_FALSE(ramp.IsBox());

  Mesh quad;  // flat: no inside at all
  quad.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  quad.SetTriangles({0, 2, 1, 0, 3, 2});
  EXPECT_FALSE(quad.IsBox());

  const auto before = box->version();
  box->SetVertices(box->vertices());
  EXPECT_GT(box->version(), before) << "a change must be visible to shape caches";
}

TEST(ConvexSweep, FindsWhatTheMovingBoxCrossesAndNothingElse) {
  auto boxPiece = [](const OrientedBox& b, std::array<Vec3, 8>& corners, std::array<Vec3, 3>& axes) {
    corners = b.Corners();
    axes = b.Axes();
    return ConvexPiece{corners, axes, axes};
  };
  std::array<Vec3, 8> ca, cb;
  std::array<Vec3, 3> aa, ab;
  const OrientedBox slab{{0, 0, 0}, Quat::Identity(), {2, 0.15f, 2}};  // 0.3 thick
  const OrientedBox block{{0.5f, 0.5f, 0}, Quat::Identity(), {0.5f, 0.5f, 5}};
  struct Case {
    const char* what;
    OrientedBox still;
    Vec3 startCentre, motion;
    bool overlaps;
  } cases[] = {
      {"falls through a thin slab between two frames", slab, {0, 1.2f, 0}, {0, -2.4f, 0}, true},
      {"the same fall beside the slab", slab, {3, 1.2f, 0}, {0, -2.4f, 0}, false},
      {"standing still above it", slab, {0, 1.2f, 0}, {0, 0, 0}, false},
      {"resting on it, face to face", slab, {0, 0.55f, 0}, {0, 0, 0}, false},
      {"sunk into it", slab, {0, 0.5f, 0}, {0, 0, 0}, true},
      // Passing the block's corner diagonally with a gap: the bounds of the
      // path overlap the block, the path itself does not.
      {"diagonal past a corner", block, {-1, 4.2f, 0}, {5.2f, -5.2f, 0}, false},
      {"diagonal through the corner", block, {-1, 2.8f, 0}, {5.2f, -5.2f, 0}, true},
  };
  for (const Case& c : cases) {
    const OrientedBox moving{c.startCentre + c.motion, Quat::Identity(), {0.4f, 0.4f, 0.4f}};
    ConvexPiece a = boxPiece(moving, ca, aa);
    for (Vec3& p : ca) p -= c.motion;  // corners at the start of the move
    const ConvexPiece b = boxPiece(c.still, cb, ab);
    EXPECT_EQ(SweptOverlap(a, c.motion, b, 1e-3f), c.overlaps) << c.what;
  }
}

TEST(CameraProjection, RaysStartOnTheNearPlaneAndFollowTheScreenPoint) {
  CameraProjection cam;
  cam.position = {1, 8, -6};
  cam.rotation = Quat::Euler(50, 20, 0);  // looking down on a level
  cam.fieldOfView = 40;
  cam.nearClipPlane = 0.5f;
  cam.pixelWidth = 540;
  cam.pixelHeight = 960;
  const Vec3 forward = cam.rotation * Vec3::Forward();
  const Vec3 up = cam.rotation * Vec3::Up();
  const Vec3 right = cam.rotation * Vec3::Right();

  const Ray centre = cam.ScreenPointToRay(Vec2{270, 480});
  ExpectNear(centre.direction, forward);
  ExpectNear(centre.origin, cam.position + forward * 0.5f);

  // Screen y counts up from the bottom: the top edge looks up by half the view.
  const Ray top = cam.ScreenPointToRay(Vec2{270, 960});
  EXPECT_NEAR(std::acos(Vec3::Dot(top.direction, forward)) * Mathf::kRad2Deg, 20, 1e-3f);
  EXPECT_GT(Vec3::Dot(top.direction, up), 0);
  const Ray bottomLeft = cam.ScreenPointToRay(Vec2{0, 0});
  EXPECT_LT(Vec3::Dot(bottomLeft.direction, up), 0);
  EXPECT_LT(Vec3::Dot(bottomLeft.direction, right), 0);

  // Drags are measured between ray origins: 100 pixels to the right moves
  // the origin along the camera's right by that share of the near plane.
  const float nearWidth = 2 * 0.5f * std::tan(20 * Mathf::kDeg2Rad) * (540.f / 960.f);
  const Vec3 moved = cam.ScreenPointToRay(Vec2{370, 480}).origin - centre.origin;
  ExpectNear(moved, right * (nearWidth * 100 / 540));

  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, -1, 4}, Vec3{-2, 5, 10}}) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    ExpectNear(cam.ScreenToWorldPoint(s), world, 1e-3f);
    const Ray r = cam.ScreenPointToRay(s);
    EXPECT_NEAR(Vec3::Cross(r.direction, world - r.origin).Magnitude(), 0, 1e-3f) << "the ray passes the point";
  }
  ExpectNear(cam.ViewportToWorldPoint({0.5f, 0.5f, 10}), cam.position + forward * 10);
}
