/*
 * Draws a level's record as a centred row of small voxel pieces. Show compares the new record with
 * the one on display, and only on a change destroys the old pieces and lays out new ones through
 * _Piece. The three meshes are built once and shared by all marks, while each mark supplies its
 * own material.
 */
#include "game/worldmap/LevelRecordMark.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"

namespace voxelle {

namespace {
// More coins than this in one level still show as this many: the row must fit under its button.
constexpr int kMostCoinsShown = 5;

std::shared_ptr<RenderMesh> Build(const VoxelGrid& g) {
  VoxelMesher::Options o;
  o.voxelSize = 0.04f;
  o.pivot = {0.5f, 0.5f, 0.5f};
  return VoxelMesher::Build(g, o);
}

// A round coin face with a darker rim and a raised bar, in the coins' gold
// or, missed, in slate.
std::shared_ptr<RenderMesh> CoinMesh(bool taken) {
  const Rgba face = taken ? Rgba::FromHex(0xFFC928) : Rgba::FromHex(0x3A4052);
  const Rgba rim = taken ? Rgba::FromHex(0xC98A12) : Rgba::FromHex(0x2A2F3D);
  const Rgba bar = taken ? Rgba::FromHex(0xFFE680) : Rgba::FromHex(0x4A5266);
  VoxelGrid g(7, 7, 2);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      // Squared distance from the centre voxel (3, 3). An offset of (3, 1) gives 10 and stays, (3,
      // 2) gives 13 and is cut; values from 7 to 10 form the rim.
      const int dx = x - 3, dy = y - 3, d = dx * dx + dy * dy;
      if (d > 10) continue;  // outside the disc
      g.Fill(x, y, 1, x, y, 1, rim);
      // The bar takes the voxels one and two steps above and below the centre; the centre itself
      // keeps the face colour.
      g.Set(x, y, 0, d >= 7 ? rim : (dx == 0 && dy != 0 && dy > -3 && dy < 3 ? bar : face));
    }
  return Build(g);
}

// A five-point star in the par mark's gold.
std::shared_ptr<RenderMesh> StarMesh() {
  static constexpr const char* kRows[] = {"....#....", "...###...", "...###...", "#########", ".#######.",
                                          "..#####..", "..##.##..", ".##...##.", ".#.....#."};
  const Rgba gold = Rgba::FromHex(0xFFD140), deep = Rgba::FromHex(0xD9A520);
  VoxelGrid g(9, 9, 2);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (kRows[y][x] == '#') {
        // Rows are written top first while y grows upwards, so the tip in row 0 lands at y = 8.
        g.Set(x, 8 - y, 0, gold);
        g.Set(x, 8 - y, 1, deep);
      }
  return Build(g);
}
}  // namespace

SceneObject* LevelRecordMark::_Piece(const char* name, bool star, bool lit, float x) {
  // Built on the first call and kept for the whole run, so later pieces cost no meshing.
  static const std::shared_ptr<RenderMesh> kTaken = CoinMesh(true), kMissed = CoinMesh(false), kStar = StarMesh();
  SceneObject* piece = gameObject().CreateChild(name);
  piece->transform().SetLocalPosition({x, 0, 0});
  piece->AddComponent<MeshFilter>()->mesh = star ? kStar : (lit ? kTaken : kMissed);
  // The material must be set before Show, because a piece takes it when created.
  piece->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  _pieces.emplace_back(piece);
  return piece;
}

void LevelRecordMark::Show(const std::optional<LevelRecord>& record) {
  // Both start out empty, so a level never won returns here without touching the scene.
  if (record == _shown) return;
  for (const Ref<SceneObject>& p : _pieces)
    if (p) CurrentScene().Destroy(p.get());
  _pieces.clear();
  _shown = record;
  if (!record) return;
  // A level with 7 coins and 3 taken shows 3 gold and 2 dark ones.
  const int coins = std::min(record->coinTotal, kMostCoinsShown);
  const int slots = coins + (record->OnPar() ? 1 : 0);
  // Centres the row on the button: three coins and a star make 4 slots at -0.51, -0.17, 0.17 and
  // 0.51.
  float x = -0.5f * kCoinSpacing * float(slots - 1);
  for (int i = 0; i < coins; ++i, x += kCoinSpacing) {
    const bool taken = i < record->coins;
    _Piece(taken ? "CoinTaken" : "CoinMissed", false, taken, x);
  }
  // The loop has already moved x on to the slot after the last coin.
  if (record->OnPar()) _Piece("Par", true, true, x);
}

}  // namespace voxelle
