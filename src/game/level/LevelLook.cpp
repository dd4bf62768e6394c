#include "game/level/LevelLook.h"

#include "engine/view/Material.h"
#include "engine/view/RenderMesh.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"

namespace voxelle {

namespace {
// A little colour noise per voxel makes flat faces read as hand-made.
Rgba Vary(Rgba c, int x, int y, int z, float amount) {
  const unsigned h = unsigned(x * 73856093) ^ unsigned(y * 19349663) ^ unsigned(z * 83492791);
  const float f = 1.f + (float(h % 1000u) / 1000.f - 0.5f) * amount;
  return {c.r * f, c.g * f, c.b * f, c.a};
}
Rgba Lighter(Rgba c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Rgba Darker(Rgba c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
const VoxelMesher::Options kCentred(float voxel) { return {voxel, {0.5f, 0.5f, 0.5f}, 1.f}; }
}  // namespace

const std::map<std::string, Rgba, std::less<>>& LevelLook::DefaultPalette() {
  static const std::map<std::string, Rgba, std::less<>> p = {
      {"grass", Rgba::FromHex(0x8CCB5E)},  {"dirt", Rgba::FromHex(0xB98B5E)},   {"stone", Rgba::FromHex(0x9AA0A8)},
      {"sand", Rgba::FromHex(0xE8D29A)},   {"wood", Rgba::FromHex(0xB07D4A)},   {"metal", Rgba::FromHex(0x7E8A99)},
      {"neon", Rgba::FromHex(0x5CE1E6)},   {"dark", Rgba::FromHex(0x3B3F58)},   {"brick", Rgba::FromHex(0xC0684A)},
      {"ice", Rgba::FromHex(0xCFEFFF)},    {"exit", Rgba::FromHex(0xFFE066)},   {"switch", Rgba::FromHex(0xF28C38)},
      {"gate", Rgba::FromHex(0x6C8CD5)},   {"key", Rgba::FromHex(0x4FC3F7)},    {"water", Rgba::FromHex(0x4FB3E8, 0.78f)},
      {"hazard", Rgba::FromHex(0xD9433A)}, {"coin", Rgba::FromHex(0xFFC928)},   {"moss", Rgba::FromHex(0x6E9F4A)},
  };
  return p;
}

bool LevelLook::HasLook(const std::string& name) const {
  return palette_.count(name) != 0 || DefaultPalette().count(name) != 0;
}

Rgba LevelLook::Colour(const std::string& name) const {
  if (auto it = palette_.find(name); it != palette_.end()) return it->second;
  if (auto it = DefaultPalette().find(name); it != DefaultPalette().end()) return it->second;
  return Rgba::FromHex(0xFF00FF);
}

std::shared_ptr<RenderMesh> LevelLook::Cached(const std::string& key,
                                              const std::function<std::shared_ptr<RenderMesh>()>& make) {
  auto& slot = meshes_[key];
  if (!slot) slot = make();
  return slot;
}

std::shared_ptr<RenderMesh> LevelLook::Block(const std::string& look) {
  const Rgba base = Colour(look);
  const std::string key = "block:" + look + ":" + std::to_string(base.r) + std::to_string(base.g) + std::to_string(base.b);
  return Cached(key, [&] {
    constexpr int n = 4;
    VoxelGrid g(n, n, n);
    for (int z = 0; z < n; ++z)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          // The top layer is a little lighter: tops read apart from sides.
          const Rgba c = y == n - 1 ? Lighter(base, 0.08f) : Darker(base, 0.04f * float(n - 1 - y));
          g.Set(x, y, z, Vary(c, x, y, z, 0.12f));
        }
    auto mesh = VoxelMesher::Build(g, kCentred(1.f / n));
    // Static copies are merged into chunks, coloured as these voxels read from afar.
    mesh->SetBlockSkin({Lighter(base, 0.08f), base, Darker(base, 0.14f), Darker(base, 0.12f)});
    return mesh;
  });
}

std::shared_ptr<RenderMesh> LevelLook::Coin() {
  return Cached("coin", [&] {
    // A thick disc with a raised rim and a bright face: round from the front,
    // a solid gold bar edge-on, never a thin stick.
    constexpr int n = 7, depth = 3;
    VoxelGrid g(n, n, depth);
    const Rgba gold = Colour("coin"), rim = Darker(gold, 0.12f), face = Lighter(gold, 0.35f), mark = Lighter(gold, 0.6f);
    for (int z = 0; z < depth; ++z)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          const int dx = x - n / 2, dy = y - n / 2, d2 = dx * dx + dy * dy;
          if (d2 > 10) continue;
          const bool edge = d2 > 5, front = z != 1;
          Rgba c = edge ? rim : front ? face : gold;
          // An upright bar stamped on both faces, the way a coin carries its mark.
          if (front && dx == 0 && dy >= -1 && dy <= 1) c = mark;
          g.Set(x, y, z, c);
        }
    return VoxelMesher::Build(g, kCentred(0.085f));
  });
}

std::shared_ptr<RenderMesh> LevelLook::Hazard() {
  return Cached("hazard", [&] {
    VoxelGrid g(5, 5, 5);
    const Rgba red = Colour("hazard"), white = Rgba::FromHex(0xF2F2F2);
    g.Fill(1, 1, 1, 3, 3, 3, red);
    // Spikes on every side make the silhouette read as "do not touch".
    g.Set(2, 4, 2, white);
    g.Set(2, 0, 2, white);
    g.Set(0, 2, 2, white);
    g.Set(4, 2, 2, white);
    g.Set(2, 2, 0, white);
    g.Set(2, 2, 4, white);
    return VoxelMesher::Build(g, kCentred(0.16f));
  });
}

std::shared_ptr<RenderMesh> LevelLook::Key(const std::string& look) {
  return Cached("key:" + look, [&] {
    VoxelGrid g(3, 5, 1);
    const Rgba c = Colour(look);
    g.Fill(0, 3, 0, 2, 4, 0, c);
    g.Set(1, 3, 0, Rgba::Clear());
    g.Fill(1, 0, 0, 1, 2, 0, c);
    g.Set(2, 0, 0, c);
    return VoxelMesher::Build(g, kCentred(0.12f));
  });
}

std::shared_ptr<RenderMesh> LevelLook::Switch(const std::string& look) {
  return Cached("switch:" + look, [&] {
    constexpr int n = 4;
    VoxelGrid g(n, n, n);
    const Rgba c = Colour(look);
    for (int z = 0; z < n; ++z)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          const bool button = y == n - 1 && x > 0 && x < n - 1 && z > 0 && z < n - 1;
          g.Set(x, y, z, button ? Lighter(c, 0.35f) : Darker(c, 0.15f));
        }
    return VoxelMesher::Build(g, kCentred(1.f / n));
  });
}

namespace {
// Water takes the level's palette too; levels share one look, so the colour is in the key.
std::string WaterKey(Rgba c) {
  return "water:" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}
}  // namespace

std::shared_ptr<Material> LevelLook::LitMaterial() {
  if (!lit_) lit_ = std::make_shared<Material>(ShaderKind::Lit, "Blocks");
  return lit_;
}

std::shared_ptr<Material> LevelLook::WaterMaterial() {
  auto& m = waters_[WaterKey(Colour("water"))];
  if (!m) {
    // The sheet's vertices carry the colour (and its wave highlights).
    m = std::make_shared<Material>(ShaderKind::Transparent, "Water");
  }
  return m;
}

std::shared_ptr<RenderMesh> LevelLook::Beacon() {
  return Cached("beacon", [&] {
    // Four sides of a box, open at both ends, bright at the foot and gone at the top.
    constexpr float h = 2.2f, r = 0.42f;
    const Rgba foot = Lighter(Colour("exit"), 0.3f), top = Rgba(foot.r, foot.g, foot.b, 0);
    std::vector<Vec3> v;
    std::vector<Rgba> c;
    std::vector<std::uint32_t> t;
    const Vec3 corners[4] = {{-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r}};
    for (int i = 0; i < 4; ++i) {
      const Vec3 a = corners[i], b = corners[(i + 1) % 4];
      const auto base = std::uint32_t(v.size());
      v.insert(v.end(), {a, b, a + Vec3{0, h, 0}, b + Vec3{0, h, 0}});
      c.insert(c.end(), {foot, foot, top, top});
      // Both windings: the column is seen from inside and out.
      t.insert(t.end(), {base, base + 2, base + 3, base, base + 3, base + 1, base, base + 3, base + 2, base, base + 1, base + 3});
    }
    auto mesh = std::make_shared<RenderMesh>("Beacon");
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->SetColors(std::move(c));
    mesh->RecalculateNormals();
    return mesh;
  });
}

std::shared_ptr<Material> LevelLook::BeaconMaterial() {
  if (!beacon_) {
    beacon_ = std::make_shared<Material>(ShaderKind::Additive, "Beacon");
    beacon_->SetColor("_TintColor", Rgba(1, 1, 1, 0.55f));
  }
  return beacon_;
}

}  // namespace voxelle
