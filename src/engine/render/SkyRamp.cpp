#include "engine/render/SkyRamp.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/view/RenderMesh.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

namespace {

// The corner with texture coordinates (u, v), or -1.
int CornerAt(const std::vector<Vec2>& uv, float u, float v) {
  for (std::size_t i = 0; i < uv.size(); ++i)
    if (uv[i].x == u && uv[i].y == v) return int(i);
  return -1;
}

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

GpuVertex Corner(Vec3 p, Rgba c, float u, float v) {
  return {{p.x, p.y, p.z}, {0, 0, 1}, {c.r, c.g, c.b, c.a}, {u, v}};
}

struct Row {
  float v;
  Rgba colour;
};

// Whether the rows strictly between `from` and `to` lie on the straight
// blend of those two, within one step of an 8-bit channel: a picture's
// straight gradient is stored rounded, half a step either way.
bool OnTheLine(const std::vector<Row>& rows, std::size_t from, std::size_t to) {
  constexpr float kSlack = 1.f / 255.f;
  const Row& a = rows[from];
  const Row& b = rows[to];
  for (std::size_t k = from + 1; k < to; ++k) {
    const float t = (rows[k].v - a.v) / (b.v - a.v);
    const Rgba want = Mathf::Lerp(a.colour, b.colour, t), got = rows[k].colour;
    if (std::fabs(want.r - got.r) > kSlack || std::fabs(want.g - got.g) > kSlack ||
        std::fabs(want.b - got.b) > kSlack || std::fabs(want.a - got.a) > kSlack)
      return false;
  }
  return true;
}

// Drops the rows that the blend of their neighbours already gives: a
// straight gradient is three bands, not one per texel. Fewer, taller bands
// mean fewer triangles across the whole view and fewer blocks of pixels the
// rasterizer shades twice along their edges.
std::vector<Row> Straightened(const std::vector<Row>& rows) {
  std::vector<Row> kept{rows.front()};
  std::size_t from = 0;
  while (from + 1 < rows.size()) {
    std::size_t to = from + 1;
    while (to + 1 < rows.size() && OnTheLine(rows, from, to + 1)) ++to;
    kept.push_back(rows[to]);
    from = to;
  }
  return kept;
}

}  // namespace

bool SkyRamp::Build(const RenderMesh& quad, const Texture2D& picture, std::vector<GpuVertex>& vertices,
                    std::vector<std::uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  const auto& pos = quad.vertices();
  const auto& uv = quad.uv();
  const auto& tris = quad.triangles();
  if (picture.width() != 1 || picture.height() < 1 || !picture.smooth || picture.repeat) return false;
  if (pos.size() != 4 || uv.size() != 4 || tris.size() != 6) return false;
  const std::array<int, 4> at{CornerAt(uv, 0, 0), CornerAt(uv, 1, 0), CornerAt(uv, 0, 1), CornerAt(uv, 1, 1)};
  for (int i : at)
    if (i < 0) return false;
  // Keep the quad's own winding, so the bands face where it faced.
  const bool clockwise = Cross(uv[tris[0]], uv[tris[1]], uv[tris[2]]) < 0;
  const Vec3 topLeft = pos[std::size_t(at[0])], topRight = pos[std::size_t(at[1])];
  const Vec3 bottomLeft = pos[std::size_t(at[2])], bottomRight = pos[std::size_t(at[3])];
  const int h = picture.height();
  std::vector<Row> rows;
  rows.push_back({0, picture.GetPixel(0, 0)});
  for (int y = 0; y < h; ++y) rows.push_back({(float(y) + 0.5f) / float(h), picture.GetPixel(0, y)});
  rows.push_back({1, picture.GetPixel(0, h - 1)});
  for (const Row& r : Straightened(rows)) {
    vertices.push_back(Corner(topLeft + (bottomLeft - topLeft) * r.v, r.colour, 0, r.v));
    vertices.push_back(Corner(topRight + (bottomRight - topRight) * r.v, r.colour, 1, r.v));
  }
  for (std::uint32_t r = 0; r + 1 < std::uint32_t(vertices.size() / 2); ++r) {
    const std::uint32_t a = 2 * r, b = a + 1, c = a + 2, d = a + 3;  // a b over c d
    if (clockwise)
      indices.insert(indices.end(), {a, d, b, a, c, d});
    else
      indices.insert(indices.end(), {a, b, d, a, d, c});
  }
  return true;
}

}  // namespace voxelle
