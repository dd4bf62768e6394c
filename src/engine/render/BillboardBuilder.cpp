#include "engine/render/BillboardBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/view/LineRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/SpriteRenderer.h"

namespace voxelle {

void BillboardBuilder::Clear() {
  vertices_.clear();
  indices_.clear();
}

// Corners a, b, c, d run bottom-left, bottom-right, top-right, top-left.
void BillboardBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  const Vec3 p[4] = {a, b, c, d};
  const Rgba col[4] = {ca, cb, cc, cd};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({{p[i].x, p[i].y, p[i].z}, {0, 1, 0}, {col[i].r, col[i].g, col[i].b, col[i].a}, {uv[i][0], uv[i][1]}});
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void BillboardBuilder::AddParticles(const ParticleSystem& ps) {
  for (const Particle& p : ps.particles()) {
    const float h = p.size * 0.5f;
    Vec3 r = right_ * h, u = up_ * h;
    if (ps.stretch > 0 && p.velocity.SqrMagnitude() > 1e-6f) {
      // Streaks: long along the velocity, thin across it, facing the eye.
      const Vec3 along = p.velocity * (ps.stretch * 0.5f);
      const Vec3 across = Vec3::Cross(p.velocity, eye_ - p.position).Normalized() * h;
      r = across;
      u = along + along.Normalized() * h;
    }
    Quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, p.color, p.color, p.color,
         p.color);
  }
}

void BillboardBuilder::AddSprite(const SpriteRenderer& s) {
  const Transform& t = s.transform();
  const Vec3 hx = t.TransformVector({s.size.x * 0.5f, 0, 0});
  const Vec3 hy = t.TransformVector({0, s.size.y * 0.5f, 0});
  const Vec3 c = t.position();
  Quad(c - hx - hy, c + hx - hy, c + hx + hy, c - hx + hy, s.color, s.color, s.color, s.color);
}

void BillboardBuilder::AddLine(const LineRenderer& line) {
  const std::vector<Vec3> pts = line.WorldPositions();
  if (pts.size() < 2) return;
  const float half = line.widthMultiplier * 0.5f;
  const float n = float(pts.size() - 1);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec3 a = pts[i], b = pts[i + 1];
    Vec3 side = Vec3::Cross(b - a, eye_ - a).Normalized() * half;
    if (side.SqrMagnitude() < 1e-12f) side = right_ * half;
    const Rgba ca = Mathf::Lerp(line.startColor, line.endColor, float(i) / n);
    const Rgba cb = Mathf::Lerp(line.startColor, line.endColor, float(i + 1) / n);
    Quad(a - side, a + side, b + side, b - side, ca, ca, cb, cb);
  }
}

}  // namespace voxelle
