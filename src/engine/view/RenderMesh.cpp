#include "engine/view/RenderMesh.h"

namespace voxelle {

void RenderMesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  Touch();
}
void RenderMesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  Touch();
}
void RenderMesh::SetColors(std::vector<Rgba> c) {
  colors_ = std::move(c);
  Touch();
}
void RenderMesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Touch();
}

void RenderMesh::SetTriangles(std::vector<std::uint32_t> t) {
  triangles_.clear();
  const std::size_t n = vertices_.size();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    if (t[i] < n && t[i + 1] < n && t[i + 2] < n) triangles_.insert(triangles_.end(), {t[i], t[i + 1], t[i + 2]});
  Touch();
}

void RenderMesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  boundsMin_ = boundsMax_ = Vec3::Zero();
  Touch();
}

void RenderMesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices_.size(), Vec3::Zero());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Vec3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]], c = vertices_[triangles_[i + 2]];
    // Clockwise front faces (left-handed world): (b-a)×(c-a) points outward.
    const Vec3 face = Vec3::Cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) n[triangles_[i + k]] += face;
  }
  for (auto& v : n) v = v.Normalized();
  normals_ = std::move(n);
  Touch();
}

void RenderMesh::RecalculateBounds() {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = Vec3::Zero();
    return;
  }
  boundsMin_ = boundsMax_ = vertices_[0];
  for (const Vec3& v : vertices_) {
    boundsMin_ = Vec3::Min(boundsMin_, v);
    boundsMax_ = Vec3::Max(boundsMax_, v);
  }
}

}  // namespace voxelle
