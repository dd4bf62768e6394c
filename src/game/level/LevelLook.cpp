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
    VoxelGrid g(5, 5, 1);
    const Rgba gold = Colour("coin");
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        if ((x - 2) * (x - 2) + (y - 2) * (y - 2) <= 5) g.Set(x, y, 0, x == 2 && y != 0 && y != 4 ? Lighter(gold, 0.5f) : gold);
    return VoxelMesher::Build(g, kCentred(0.1f));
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

std::shared_ptr<RenderMesh> LevelLook::WaterSlab() {
  return Cached(WaterKey(Colour("water")), [&] {
    VoxelGrid g(1, 1, 1);
    g.Set(0, 0, 0, Colour("water"));
    return VoxelMesher::Build(g, {1.f, {0.5f, 0.5f, 0.5f}, 0.f});
  });
}

std::shared_ptr<Material> LevelLook::LitMaterial() {
  if (!lit_) lit_ = std::make_shared<Material>(ShaderKind::Lit, "Blocks");
  return lit_;
}

std::shared_ptr<Material> LevelLook::WaterMaterial() {
  auto& m = waters_[WaterKey(Colour("water"))];
  if (!m) {
    m = std::make_shared<Material>(ShaderKind::Transparent, "Water");
    m->SetColor(Colour("water"));
  }
  return m;
}

}  // namespace voxelle
