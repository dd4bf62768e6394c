// The gradient backdrop as bands of vertex colours: rows at the texel
// centres, clamped ends, the quad's own winding; anything else refused.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/render/SkyRamp.h"
#include "engine/view/RenderMesh.h"
#include "engine/view/Texture2D.h"

using namespace voxelle;

namespace {

// A 4 x 2 wall at z = 10, texture v growing downward, as the game's backdrop.
RenderMesh Wall(std::vector<std::uint32_t> triangles = {0, 3, 1, 0, 2, 3}) {
  RenderMesh m("Wall");
  m.SetVertices({{2, 1, 10}, {-2, 1, 10}, {2, -1, 10}, {-2, -1, 10}});
  m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  m.SetTriangles(std::move(triangles));
  return m;
}

Texture2D Column(int height) {
  Texture2D t(1, height);
  for (int y = 0; y < height; ++y) t.SetPixel(0, y, Rgba(float(y) / float(height), 0.5f, 1.f - float(y) / float(height)));
  return t;
}

float SignedArea(const std::vector<GpuVertex>& v, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto& p = v[a].position;
  const auto& q = v[b].position;
  const auto& r = v[c].position;
  return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
}

}  // namespace

TEST(SkyRamp, RowsSitAtTexelCentresWithTheEndsHeldToTheEdges) {
  const Texture2D column = Column(4);
  std::vector<GpuVertex> v;
  std::vector<std::uint32_t> idx;
  ASSERT_TRUE(SkyRamp::Build(Wall(), column, v, idx));
  ASSERT_EQ(v.size(), 2u * (4 + 2));
  EXPECT_EQ(idx.size(), 6u * 5);
  struct Row {
    float v;
    int texel;
  };
  const Row rows[] = {{0, 0}, {0.125f, 0}, {0.375f, 1}, {0.625f, 2}, {0.875f, 3}, {1, 3}};
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const Rgba want = column.GetPixel(0, rows[r].texel);
    for (const GpuVertex& corner : {v[2 * r], v[2 * r + 1]}) {
      EXPECT_FLOAT_EQ(corner.color[0], want.r) << "row " << r;
      EXPECT_FLOAT_EQ(corner.color[2], want.b) << "row " << r;
      EXPECT_FLOAT_EQ(corner.uv[1], rows[r].v) << "row " << r;
      EXPECT_FLOAT_EQ(corner.position[1], 1.f - 2.f * rows[r].v) << "row " << r << ": down the wall";
      EXPECT_FLOAT_EQ(corner.position[2], 10.f);
    }
    EXPECT_FLOAT_EQ(v[2 * r].position[0], 2.f) << "u = 0 is the wall's x = 2 side";
    EXPECT_FLOAT_EQ(v[2 * r + 1].position[0], -2.f);
  }
}

TEST(SkyRamp, BandsFaceTheWayTheQuadFaced) {
  const Texture2D column = Column(3);
  for (const auto& tris : {std::vector<std::uint32_t>{0, 3, 1, 0, 2, 3}, std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2}}) {
    const RenderMesh wall = Wall(tris);
    std::vector<GpuVertex> quad(4), v;
    for (std::size_t i = 0; i < 4; ++i) quad[i] = {{wall.vertices()[i].x, wall.vertices()[i].y, wall.vertices()[i].z}, {}, {}, {}};
    const bool quadPositive = SignedArea(quad, tris[0], tris[1], tris[2]) > 0;
    std::vector<std::uint32_t> idx;
    ASSERT_TRUE(SkyRamp::Build(wall, column, v, idx));
    for (std::size_t t = 0; t < idx.size(); t += 3)
      EXPECT_EQ(SignedArea(v, idx[t], idx[t + 1], idx[t + 2]) > 0, quadPositive) << "triangle " << t / 3;
  }
}

TEST(SkyRamp, RefusesWhatItCannotDrawTheSame) {
  struct Case {
    const char* what;
    std::function<void(RenderMesh&, Texture2D&)> spoil;
  };
  const Case cases[] = {
      {"a picture two columns wide", [](RenderMesh&, Texture2D& t) { t = Texture2D(2, 4); }},
      {"a picture drawn without filtering", [](RenderMesh&, Texture2D& t) { t.smooth = false; }},
      {"a picture that wraps", [](RenderMesh&, Texture2D& t) { t.repeat = true; }},
      {"a mesh of three corners", [](RenderMesh& m, Texture2D&) {
         m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
         m.SetUV({{0, 0}, {1, 0}, {0, 1}});
         m.SetTriangles({0, 1, 2});
       }},
      {"texture coordinates not the unit square", [](RenderMesh& m, Texture2D&) { m.SetUV({{0, 0}, {2, 0}, {0, 1}, {2, 1}}); }},
      {"more than two triangles", [](RenderMesh& m, Texture2D&) { m.SetTriangles({0, 3, 1, 0, 2, 3, 0, 1, 2}); }},
  };
  for (const Case& c : cases) {
    RenderMesh wall = Wall();
    Texture2D column = Column(4);
    c.spoil(wall, column);
    std::vector<GpuVertex> v(3);
    std::vector<std::uint32_t> idx(3);
    EXPECT_FALSE(SkyRamp::Build(wall, column, v, idx)) << c.what;
    EXPECT_TRUE(v.empty() && idx.empty()) << c.what;
  }
}
