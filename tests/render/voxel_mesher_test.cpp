#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/view/VoxelMesher.h"

using namespace voxelle;

namespace {

const Rgba kRed = Rgba::Red();

// Every triangle faces the way its vertex normals say (clockwise front faces).
void ExpectOutwardWinding(const RenderMesh& m) {
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vec3 face = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    EXPECT_GT(Vec3::Dot(face, m.normals()[t[i]]), 0.f) << "triangle " << i / 3;
  }
}

float Brightness(const RenderMesh& m, std::size_t i) { return m.colors()[i].r; }

}  // namespace

TEST(VoxelMesher, OnlyFacesBetweenSolidAndEmptyCellsAreKept) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> cells;
    std::size_t faces;
  };
  const Case cases[] = {
      {"one voxel", {{0, 0, 0}}, 6},
      {"two side by side", {{0, 0, 0}, {1, 0, 0}}, 10},
      {"a full 2x2x2 block", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}, 24},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    VoxelGrid g(2, 2, 2);
    for (auto [x, y, z] : c.cells) g.Set(x, y, z, kRed);
    const auto mesh = VoxelMesher::Build(g);
    EXPECT_EQ(mesh->vertices().size(), c.faces * 4) << c.what;
    EXPECT_EQ(mesh->triangles().size(), c.faces * 6) << c.what;
    EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
    ExpectOutwardWinding(*mesh);
  }
}

TEST(VoxelMesher, PivotAndVoxelSizePlaceTheModel) {
  VoxelGrid g(4, 2, 4);
  g.Fill(0, 0, 0, 3, 1, 3, kRed);
  const auto mesh = VoxelMesher::Build(g, {0.25f, {0.5f, 0.f, 0.5f}, 1.f});
  const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
  EXPECT_NEAR(lo.x, -0.5f, 1e-6f);
  EXPECT_NEAR(lo.y, 0.f, 1e-6f);
  EXPECT_NEAR(hi.y, 0.5f, 1e-6f);
  EXPECT_NEAR(hi.z, 0.5f, 1e-6f);
}

TEST(VoxelMesher, CornersAgainstAWallAreDarkerThanOpenCorners) {
  // A floor of 3x3 with one wall voxel on top at (2, 1, 1): the floor's top
  // face next to it gets darker corners on the wall side only.
  VoxelGrid g(3, 2, 3);
  g.Fill(0, 0, 0, 2, 0, 2, kRed);
  g.Set(2, 1, 1, kRed);
  const auto mesh = VoxelMesher::Build(g, {1.f, {0, 0, 0}, 1.f});
  // Top-face vertices of the centre floor voxel lie at y = 1 with x, z in {1, 2}.
  std::vector<std::pair<Vec3, float>> top;
  for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
    const Vec3 p = mesh->vertices()[i];
    const Vec3 n = mesh->normals()[i];
    if (n.y > 0.5f && p.y == 1.f && p.x >= 1.f && p.x <= 2.f && p.z >= 1.f && p.z <= 2.f) top.emplace_back(p, Brightness(*mesh, i));
  }
  ASSERT_FALSE(top.empty());
  std::set<float> wallSide, openSide;
  for (auto [p, b] : top) (p.x == 2.f ? wallSide : openSide).insert(b);
  EXPECT_LT(*wallSide.rbegin(), 1.f) << "corners touching the wall are occluded";
  EXPECT_FLOAT_EQ(*openSide.begin(), 1.f) << "corners away from the wall stay fully lit";
  // An isolated voxel has no occlusion at all.
  VoxelGrid lone(1, 1, 1);
  lone.Set(0, 0, 0, kRed);
  const auto single = VoxelMesher::Build(lone);
  for (const Rgba& c : single->colors()) EXPECT_FLOAT_EQ(c.r, 1.f);
}

// Only a box with every cell solid and opaque, and every channel one a
// picture can hold, draws the same as twelve triangles and a picture.
TEST(VoxelMesher, OnlyASolidOpaqueBoxGetsABoxForm) {
  struct Row {
    const char* what;
    void (*change)(VoxelGrid&);
    bool box;
  };
  const Row rows[] = {
      {"solid", [](VoxelGrid&) {}, true},
      {"a hole inside", [](VoxelGrid& g) { g.Set(1, 1, 1, Rgba::Clear()); }, false},
      {"a dent in a corner", [](VoxelGrid& g) { g.Set(0, 2, 0, Rgba::Clear()); }, false},
      {"a see-through voxel", [](VoxelGrid& g) { g.Set(2, 0, 1, Rgba(1, 0, 0, 0.5f)); }, false},
      {"a channel above one", [](VoxelGrid& g) { g.Set(2, 2, 0, Rgba(1.05f, 0.5f, 0.5f)); }, false},
  };
  for (const Row& r : rows) {
    VoxelGrid g(3, 4, 2);
    g.Fill(0, 0, 0, 2, 3, 1, Rgba(0.4f, 0.6f, 0.2f));
    r.change(g);
    const auto mesh = VoxelMesher::Build(g);
    ASSERT_EQ(mesh->boxForm() != nullptr, r.box) << r.what;
    if (!r.box) continue;
    const BoxForm& box = *mesh->boxForm();
    EXPECT_EQ(box.mesh->triangles().size(), 36u) << r.what;
    EXPECT_EQ(box.mesh->boundsMin(), mesh->boundsMin()) << "the same box the voxels fill";
    EXPECT_EQ(box.mesh->boundsMax(), mesh->boundsMax());
  }
}

TEST(VoxelMesher, OcclusionCurveAndStrength) {
  EXPECT_FLOAT_EQ(VoxelMesher::OcclusionBrightness(3, 1.f), 1.f);
  EXPECT_LT(VoxelMesher::OcclusionBrightness(0, 1.f), VoxelMesher::OcclusionBrightness(1, 1.f));
  EXPECT_LT(VoxelMesher::OcclusionBrightness(1, 1.f), VoxelMesher::OcclusionBrightness(2, 1.f));
  EXPECT_FLOAT_EQ(VoxelMesher::OcclusionBrightness(0, 0.f), 1.f) << "strength 0 switches it off";
}

TEST(RenderMesh, IsTheSharedMeshWithColoursAndItsRevisionFollowsBoth) {
  RenderMesh m;
  const auto r0 = m.revision();
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m.SetTriangles({0, 1, 2, 0, 1, 7});
  EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2})) << "a triangle past the vertices is dropped";
  const auto r1 = m.revision();
  EXPECT_GT(r1, r0);
  m.SetColors({Rgba::Red(), Rgba::Red(), Rgba::Red()});
  EXPECT_GT(m.revision(), r1) << "a colour change alone refreshes the GPU copy";
  m.RecalculateNormals();
  EXPECT_EQ(m.normals()[0], Vec3(0, 0, -1)) << "clockwise seen from -Z faces -Z";
  EXPECT_EQ(m.boundsMax(), Vec3(1, 1, 0));
  const Mesh& shape = m;  // what colliders take
  EXPECT_EQ(shape.triangleCount(), 1u);
}
