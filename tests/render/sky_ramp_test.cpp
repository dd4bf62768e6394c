// The gradient backdrop as bands of vertex colours: the colours filtering
// the column gave, in as few rows as that takes, the quad's own winding;
// anything else refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/math/Mathf.h"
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

// What filtering the column gives at v: clamped at the ends, blended
// between the two nearest texel centres.
Rgba Filtered(const Texture2D& column, float v) {
  const int h = column.height();
  const float y = std::clamp(v * float(h) - 0.5f, 0.f, float(h - 1));
  const int below = int(y), above = std::min(below + 1, h - 1);
  return Mathf::Lerp(column.GetPixel(0, below), column.GetPixel(0, above), y - float(below));
}

// What the bands give at v: the blend of the two rows around it.
Rgba Banded(const std::vector<GpuVertex>& v, float at) {
  auto colour = [&](std::size_t row) {
    const auto& c = v[2 * row].color;
    return Rgba(c[0], c[1], c[2], c[3]);
  };
  std::size_t row = 0;
  while (2 * (row + 2) <= v.size() && v[2 * (row + 1)].uv[1] < at) ++row;
  const float from = v[2 * row].uv[1], to = v[2 * row + 2].uv[1];
  return Mathf::Lerp(colour(row), colour(row + 1), (at - from) / (to - from));
}

Texture2D Painted(int height, const std::function<Rgba(float)>& paint) {
  Texture2D t(1, height);
  for (int y = 0; y < height; ++y) t.SetPixel(0, y, paint(height > 1 ? float(y) / float(height - 1) : 0.f));
  return t;
}

}  // namespace

TEST(SkyRamp, BandsGiveWhatFilteringTheColumnGaveWithAsFewRowsAsThatTakes) {
  struct Case {
    const char* what;
    Texture2D column;
    std::size_t mostRows;
  };
  const Rgba top(0.24f, 0.71f, 0.80f), bottom(0.96f, 0.87f, 0.66f);
  const Case cases[] = {
      {"the game's straight gradient", Texture2D::VerticalGradient(64, top, bottom), 4},
      {"a straight gradient of four texels", Column(4), 4},
      {"one texel", Painted(1, [&](float) { return top; }), 2},
      {"a curve", Painted(16, [&](float t) { return Mathf::Lerp(top, bottom, t * t); }), 18},
      {"a bend in the middle", Painted(9, [&](float t) { return Mathf::Lerp(top, bottom, t < 0.5f ? 0.f : (t - 0.5f) * 2); }), 5},
      {"a step", Painted(6, [&](float t) { return t < 0.5f ? top : bottom; }), 5},
  };
  for (const Case& c : cases) {
    std::vector<GpuVertex> v;
    std::vector<std::uint32_t> idx;
    ASSERT_TRUE(SkyRamp::Build(Wall(), c.column, v, idx)) << c.what;
    const std::size_t rows = v.size() / 2;
    EXPECT_LE(rows, c.mostRows) << c.what;
    EXPECT_EQ(idx.size(), 6 * (rows - 1)) << c.what;
    EXPECT_FLOAT_EQ(v.front().uv[1], 0.f) << c.what;
    EXPECT_FLOAT_EQ(v.back().uv[1], 1.f) << c.what;
    for (std::size_t r = 0; r < rows; ++r) {
      const float at = v[2 * r].uv[1];
      EXPECT_FLOAT_EQ(v[2 * r].position[1], 1.f - 2.f * at) << c.what << ", row " << r << ": down the wall";
      EXPECT_FLOAT_EQ(v[2 * r].position[0], 2.f) << "u = 0 is the wall's x = 2 side";
      EXPECT_FLOAT_EQ(v[2 * r + 1].position[0], -2.f);
      EXPECT_FLOAT_EQ(v[2 * r + 1].color[0], v[2 * r].color[0]) << "a row is one colour across";
    }
    // A step of an 8-bit channel: a straight gradient is stored rounded.
    for (int i = 0; i <= 400; ++i) {
      const float at = float(i) / 400.f;
      const Rgba want = Filtered(c.column, at), got = Banded(v, at);
      EXPECT_NEAR(got.r, want.r, 1.01f / 255) << c.what << " at v = " << at;
      EXPECT_NEAR(got.g, want.g, 1.01f / 255) << c.what << " at v = " << at;
      EXPECT_NEAR(got.b, want.b, 1.01f / 255) << c.what << " at v = " << at;
    }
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
