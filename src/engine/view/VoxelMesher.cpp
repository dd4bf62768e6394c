#include "engine/view/VoxelMesher.h"

#include <array>

#include "engine/math/Mathf.h"
#include "engine/view/CubeFaces.h"

namespace voxelle {

using namespace CubeFaces;

float VoxelMesher::OcclusionBrightness(int open, float strength) {
  static constexpr float kCurve[4] = {0.5f, 0.68f, 0.84f, 1.f};
  return Mathf::Lerp(1.f, kCurve[Mathf::Clamp(open, 0, 3)], strength);
}

std::shared_ptr<RenderMesh> VoxelMesher::Build(const VoxelGrid& g, const Options& o) {
  std::vector<Vec3> verts, normals;
  std::vector<Rgba> colors;
  std::vector<std::uint32_t> tris;
  const Vec3 offset = Vec3::Scale(o.pivot, {float(g.sizeX()), float(g.sizeY()), float(g.sizeZ())});
  auto solid = [&](Int3 p) { return g.IsSolid(p.x, p.y, p.z); };

  for (int z = 0; z < g.sizeZ(); ++z)
    for (int y = 0; y < g.sizeY(); ++y)
      for (int x = 0; x < g.sizeX(); ++x) {
        const Int3 cell{x, y, z};
        if (!solid(cell)) continue;
        const Rgba base = g.Get(x, y, z);
        for (const Face& f : kFaces) {
          const Int3 out = cell + f.n;
          if (solid(out)) continue;
          const auto first = static_cast<std::uint32_t>(verts.size());
          std::array<int, 4> open{};
          for (int k = 0; k < 4; ++k) {
            const Int3 su = f.u * kCorners[static_cast<std::size_t>(k)][0];
            const Int3 sv = f.v * kCorners[static_cast<std::size_t>(k)][1];
            // The three cells that touch this corner in the layer in front of the face.
            const bool side1 = solid(out + su), side2 = solid(out + sv), corner = solid(out + su + sv);
            open[static_cast<std::size_t>(k)] = OpenCorner(side1, side2, corner);
            const Vec3 local = cell.ToVec() + Vec3{0.5f, 0.5f, 0.5f} +
                               (f.n.ToVec() + su.ToVec() + sv.ToVec()) * 0.5f;
            verts.push_back((local - offset) * o.voxelSize);
            normals.push_back(f.n.ToVec());
            const float b = OcclusionBrightness(open[static_cast<std::size_t>(k)], o.occlusionStrength);
            colors.push_back({base.r * b, base.g * b, base.b * b, base.a});
          }
          // Split along the brighter diagonal so occlusion fades evenly.
          if (open[0] + open[2] >= open[1] + open[3])
            tris.insert(tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
          else
            tris.insert(tris.end(), {first + 1, first + 2, first + 3, first + 1, first + 3, first});
        }
      }

  // Models stay loaded for the whole session (every character of the shop):
  // they keep what they hold, not the room the arrays grew into.
  verts.shrink_to_fit();
  normals.shrink_to_fit();
  colors.shrink_to_fit();
  auto mesh = std::make_shared<RenderMesh>("VoxelModel");
  mesh->SetVertices(std::move(verts));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(tris));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace voxelle
