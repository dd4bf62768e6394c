#include "engine/view/VoxelMesher.h"

#include <algorithm>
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
  if (auto box = BuildBox(g, o)) mesh->SetBoxForm(std::move(*box));
  return mesh;
}

namespace {

int Along(Int3 axis, Int3 size) { return axis.Dot(size); }

bool SolidOpaqueBox(const VoxelGrid& g) {
  for (int z = 0; z < g.sizeZ(); ++z)
    for (int y = 0; y < g.sizeY(); ++y)
      for (int x = 0; x < g.sizeX(); ++x) {
        const Rgba c = g.Get(x, y, z);
        if (c.a != 1.f || c.r < 0.f || c.g < 0.f || c.b < 0.f || c.r > 1.f || c.g > 1.f || c.b > 1.f) return false;
      }
  return g.sizeX() > 0 && g.sizeY() > 0 && g.sizeZ() > 0;
}

}  // namespace

std::optional<BoxForm> VoxelMesher::BuildBox(const VoxelGrid& g, const Options& o) {
  // Every outer face of a solid box is open to the sky at each corner, so
  // the voxel mesh colours it flat in its voxel's colour: a picture of
  // those colours on one quad per side draws the same.
  if (!SolidOpaqueBox(g)) return std::nullopt;
  const Int3 size{g.sizeX(), g.sizeY(), g.sizeZ()};
  const int cell = std::max({size.x, size.y, size.z}) + 2;  // a face's texels and a border repeating its edge
  BoxForm box;
  box.width = cell * int(kFaces.size());
  box.height = cell;
  box.texels.resize(std::size_t(box.width) * std::size_t(box.height) * 4);
  const Vec3 offset = Vec3::Scale(o.pivot, size.ToVec());
  std::vector<Vec3> verts, normals;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> tris;
  for (std::size_t fi = 0; fi < kFaces.size(); ++fi) {
    const Face& f = kFaces[fi];
    const int nu = Along(f.u, size), nv = Along(f.v, size);
    // The layer of voxels this side shows: the last along a positive normal, the first along a negative one.
    const Int3 layer = f.n.Dot(Int3{1, 1, 1}) > 0 ? Int3{f.n.x * (size.x - 1), f.n.y * (size.y - 1), f.n.z * (size.z - 1)}
                                                   : Int3{0, 0, 0};
    const int ox = int(fi) * cell + 1, oy = 1;
    for (int b = -1; b <= nv; ++b)
      for (int a = -1; a <= nu; ++a) {
        const Int3 at = layer + f.u * std::clamp(a, 0, nu - 1) + f.v * std::clamp(b, 0, nv - 1);
        const Rgba c = g.Get(at.x, at.y, at.z);
        float* t = &box.texels[(std::size_t(oy + b) * std::size_t(box.width) + std::size_t(ox + a)) * 4];
        t[0] = c.r, t[1] = c.g, t[2] = c.b, t[3] = c.a;
      }
    const auto first = static_cast<std::uint32_t>(verts.size());
    for (const auto& k : kCorners) {
      // The corner's place in voxel units: 0 or the size along each axis.
      const Int3 sign = f.n + f.u * k[0] + f.v * k[1];
      const Vec3 local{sign.x > 0 ? float(size.x) : 0.f, sign.y > 0 ? float(size.y) : 0.f, sign.z > 0 ? float(size.z) : 0.f};
      verts.push_back((local - offset) * o.voxelSize);
      normals.push_back(f.n.ToVec());
      uv.push_back({float(ox + (k[0] > 0 ? nu : 0)) / float(box.width), float(oy + (k[1] > 0 ? nv : 0)) / float(box.height)});
    }
    tris.insert(tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  box.mesh = std::make_shared<RenderMesh>("VoxelBox");
  box.mesh->SetVertices(std::move(verts));
  box.mesh->SetNormals(std::move(normals));
  box.mesh->SetUV(std::move(uv));
  box.mesh->SetTriangles(std::move(tris));
  box.mesh->RecalculateBounds();
  return box;
}

}  // namespace voxelle
