#include "engine/view/BlockChunkMesher.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/view/CubeFaces.h"
#include "engine/view/VoxelMesher.h"

namespace voxelle {

using namespace CubeFaces;

namespace {

// The speckle's texels lie between these, so their mean is 1 / kLift.
constexpr float kNoiseLow = 0.88f;
constexpr float kLift = 1.f / 0.94f;

std::uint64_t Key(int x, int y, int z) {
  constexpr std::int64_t kBias = 1 << 20;
  const auto part = [](int v) { return std::uint64_t(std::int64_t(v) + kBias) & 0x1FFFFF; };
  return (part(x) << 42) | (part(y) << 21) | part(z);
}

int ChunkOf(int v) { return v >= 0 ? v / BlockChunkMesher::kChunkCells : -((-v - 1) / BlockChunkMesher::kChunkCells) - 1; }

Rgba Scaled(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The face's colour at one of its corners: sides fade from top to bottom.
Rgba FaceColour(const BlockSkin& s, const Face& f, int vSign) {
  if (f.n.y > 0) return s.top;
  if (f.n.y < 0) return s.bottom;
  // Side faces: the corner's height is +-1 along whichever axis is up.
  return vSign > 0 ? s.sideHigh : s.sideLow;
}

struct Builder {
  std::vector<Vec3> verts, normals;
  std::vector<Rgba> colors;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> tris;
};

}  // namespace

std::vector<BlockChunkMesher::Chunk> BlockChunkMesher::Build(const std::vector<Cell>& cells) {
  std::unordered_map<std::uint64_t, std::size_t> taken;
  taken.reserve(cells.size() * 2);
  std::vector<const Cell*> kept;
  for (const Cell& c : cells)
    if (taken.emplace(Key(c.x, c.y, c.z), kept.size()).second) kept.push_back(&c);
  auto solid = [&](Int3 p) { return taken.count(Key(p.x, p.y, p.z)) != 0; };

  using ChunkKey = std::tuple<int, int, int, bool, bool>;
  std::map<ChunkKey, Builder> builders;
  constexpr float kTex = float(kTexelsPerBlock) / float(kNoiseSize);
  for (const Cell* c : kept) {
    Builder& b = builders[{ChunkOf(c->x), ChunkOf(c->y), ChunkOf(c->z), c->castShadows, c->receiveShadows}];
    const Int3 cell{c->x, c->y, c->z};
    for (const Face& f : kFaces) {
      const Int3 out = cell + f.n;
      if (solid(out)) continue;
      const auto first = static_cast<std::uint32_t>(b.verts.size());
      std::array<int, 4> open{};
      for (std::size_t k = 0; k < 4; ++k) {
        const Int3 su = f.u * kCorners[k][0], sv = f.v * kCorners[k][1];
        open[k] = OpenCorner(solid(out + su), solid(out + sv), solid(out + su + sv));
        const Vec3 corner = cell.ToVec() + (f.n.ToVec() + su.ToVec() + sv.ToVec()) * 0.5f;
        b.verts.push_back(corner);
        b.normals.push_back(f.n.ToVec());
        // Which way is up along this corner: the v axis is up on every side face.
        const int up = (su + sv).y;
        const float shade = VoxelMesher::OcclusionBrightness(open[k], kOcclusion) * kLift;
        b.colors.push_back(Scaled(FaceColour(c->skin, f, up), shade));
        b.uv.push_back({(corner.x * float(f.u.x) + corner.y * float(f.u.y) + corner.z * float(f.u.z) + 0.5f) * kTex,
                        (corner.x * float(f.v.x) + corner.y * float(f.v.y) + corner.z * float(f.v.z) + 0.5f) * kTex});
      }
      // Split along the brighter diagonal so occlusion fades evenly.
      if (open[0] + open[2] >= open[1] + open[3])
        b.tris.insert(b.tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      else
        b.tris.insert(b.tris.end(), {first + 1, first + 2, first + 3, first + 1, first + 3, first});
    }
  }

  std::vector<Chunk> chunks;
  for (auto& [key, b] : builders) {
    if (b.tris.empty()) continue;
    Chunk ch;
    std::tie(ch.x, ch.y, ch.z, ch.castShadows, ch.receiveShadows) = key;
    ch.mesh = std::make_shared<RenderMesh>("BlockChunk");
    ch.mesh->SetVertices(std::move(b.verts));
    ch.mesh->SetNormals(std::move(b.normals));
    ch.mesh->SetColors(std::move(b.colors));
    ch.mesh->SetUV(std::move(b.uv));
    ch.mesh->SetTriangles(std::move(b.tris));
    ch.mesh->RecalculateBounds();
    chunks.push_back(std::move(ch));
  }
  return chunks;
}

std::shared_ptr<Texture2D> BlockChunkMesher::NoiseTexture() {
  auto t = std::make_shared<Texture2D>(kNoiseSize, kNoiseSize);
  t->smooth = false;
  t->repeat = true;
  for (int y = 0; y < kNoiseSize; ++y)
    for (int x = 0; x < kNoiseSize; ++x) {
      const unsigned h = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ 0x5bd1e995u;
      const float k = kNoiseLow + (1.f - kNoiseLow) * float((h * 2654435761u) >> 22) / 1023.f;
      t->SetPixel(x, y, {k, k, k, 1});
    }
  return t;
}

}  // namespace voxelle
