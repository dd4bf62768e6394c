#include "engine/view/RenderMesh.h"

namespace voxelle {

void RenderMesh::RecalculateNormals() {
  const auto& v = vertices();
  const auto& t = triangles();
  std::vector<Vec3> n(v.size(), Vec3::Zero());
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec3 face = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    for (std::size_t k = 0; k < 3; ++k) n[t[i + k]] += face;
  }
  for (auto& x : n) x = x.Normalized();
  SetNormals(std::move(n));
}

}  // namespace voxelle
