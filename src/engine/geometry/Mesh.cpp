#include "engine/geometry/Mesh.h"

#include <array>
#include <cmath>

namespace voxelle {

std::shared_ptr<Mesh> Mesh::MakeBox(Vec3 size) {
  auto mesh = std::make_shared<Mesh>("Box");
  const Vec3 h = size * 0.5f;
  // Per face: outward normal and two axes lying in the face.
  struct Face {
    Vec3 n, u, v;
  };
  const std::array<Face, 6> faces = {{{Vec3::Right(), Vec3::Forward(), Vec3::Up()},
                                      {Vec3::Left(), Vec3::Forward(), Vec3::Up()},
                                      {Vec3::Up(), Vec3::Right(), Vec3::Forward()},
                                      {Vec3::Down(), Vec3::Right(), Vec3::Forward()},
                                      {Vec3::Forward(), Vec3::Right(), Vec3::Up()},
                                      {Vec3::Back(), Vec3::Right(), Vec3::Up()}}};
  const std::array<Vec2, 4> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> triangles;
  for (const Face& f : faces) {
    const auto base = std::uint32_t(vertices.size());
    for (const Vec2& c : corners) {
      vertices.push_back(Vec3::Scale(f.n + f.u * c.x + f.v * c.y, h));
      normals.push_back(f.n);
      uv.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
    }
    // Wind both triangles so that their normal points out of the box.
    const bool outward = Vec3::Dot(Vec3::Cross(f.u, f.v), f.n) > 0;
    const std::array<std::uint32_t, 6> order =
        outward ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3} : std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2};
    for (std::uint32_t i : order) triangles.push_back(base + i);
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

void Mesh::Changed() { ++version_; }

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> t) {
  triangles_.clear();
  triangles_.reserve(t.size());
  const auto n = std::uint32_t(vertices_.size());
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    if (t[i] < n && t[i + 1] < n && t[i + 2] < n) triangles_.insert(triangles_.end(), {t[i], t[i + 1], t[i + 2]});
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  Changed();
}

void Mesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  bounds_ = {};
  Changed();
}

void Mesh::SetBounds(const Bounds& b) {
  bounds_ = b;
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    Vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vec3& v : vertices_) {
      lo = Vec3::Min(lo, v);
      hi = Vec3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  Changed();
}

bool Mesh::IsBox() const {
  if (boxCheckedAt_ == version_) return isBox_;
  boxCheckedAt_ = version_;
  isBox_ = false;
  if (triangleCount() != 12) return false;
  const Vec3 lo = bounds_.min(), hi = bounds_.max();
  const Vec3 size = hi - lo;
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) return false;
  // Corners are matched within a small share of the box's size.
  const float tol = 1e-4f * std::fmax(size.x, std::fmax(size.y, size.z));
  auto side = [tol](float v, float l, float h) {
    return std::fabs(v - l) <= tol ? 0 : std::fabs(v - h) <= tol ? 1 : -1;
  };
  unsigned seen = 0;
  for (const Vec3& v : vertices_) {
    const int sx = side(v.x, lo.x, hi.x), sy = side(v.y, lo.y, hi.y), sz = side(v.z, lo.z, hi.z);
    if (sx < 0 || sy < 0 || sz < 0) return false;
    seen |= 1u << (sx | (sy << 1) | (sz << 2));
  }
  // No triangle may be degenerate or cut through the inside: all three of
  // its corners lie on one face of the box.
  for (std::size_t i = 0; i < triangles_.size(); i += 3) {
    const Vec3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]], c = vertices_[triangles_[i + 2]];
    if (Vec3::Cross(b - a, c - a).SqrMagnitude() <= 0) return false;
    const bool sameFace =
        (side(a.x, lo.x, hi.x) == side(b.x, lo.x, hi.x) && side(a.x, lo.x, hi.x) == side(c.x, lo.x, hi.x)) ||
        (side(a.y, lo.y, hi.y) == side(b.y, lo.y, hi.y) && side(a.y, lo.y, hi.y) == side(c.y, lo.y, hi.y)) ||
        (side(a.z, lo.z, hi.z) == side(b.z, lo.z, hi.z) && side(a.z, lo.z, hi.z) == side(c.z, lo.z, hi.z));
    if (!sameFace) return false;
  }
  isBox_ = seen == 0xFFu;
  return isBox_;
}

}  // namespace voxelle
