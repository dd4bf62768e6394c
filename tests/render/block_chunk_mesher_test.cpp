#include <gtest/gtest.h>

#include <algorithm>

#include "engine/view/BlockChunkMesher.h"

using namespace voxelle;

namespace {

using Cell = BlockChunkMesher::Cell;

Cell At(int x, int y, int z) {
  Cell c;
  c.x = x, c.y = y, c.z = z;
  c.skin = {Rgba(0.8f, 0.8f, 0.8f), Rgba(0.6f, 0.6f, 0.6f), Rgba(0.4f, 0.4f, 0.4f), Rgba(0.2f, 0.2f, 0.2f)};
  return c;
}

std::size_t Quads(const std::vector<BlockChunkMesher::Chunk>& chunks) {
  std::size_t n = 0;
  for (const auto& c : chunks) n += c.mesh->triangles().size() / 6;
  return n;
}

// The darkest corner colour on the top faces whose corner lies at (x, y, z).
float TopCornerRed(const std::vector<BlockChunkMesher::Chunk>& chunks, Vec3 corner) {
  float lowest = 10;
  for (const auto& c : chunks)
    for (std::size_t i = 0; i < c.mesh->vertices().size(); ++i)
      if (c.mesh->normals()[i].y > 0.5f && (c.mesh->vertices()[i] - corner).SqrMagnitude() < 1e-6f)
        lowest = std::min(lowest, c.mesh->colors()[i].r);
  return lowest;
}

}  // namespace

TEST(BlockChunkMesher, KeepsOnlyFacesThatBorderAnEmptyCell) {
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    std::size_t quads;
  };
  std::vector<Cell> floor;
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z) floor.push_back(At(x, 0, z));
  const Case cases[] = {
      {"one block", {At(0, 0, 0)}, 6},
      {"two side by side", {At(0, 0, 0), At(1, 0, 0)}, 10},
      {"a stack of three", {At(0, 0, 0), At(0, 1, 0), At(0, 2, 0)}, 14},
      {"the same cell twice", {At(2, 2, 2), At(2, 2, 2)}, 6},
      // Top and bottom of each block, and only the rim's sides.
      {"a 10x10 floor", floor, 200 + 40},
      {"across a chunk border, below zero", {At(-1, 0, 0), At(0, 0, 0)}, 10},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Quads(BlockChunkMesher::Build(c.cells)), c.quads) << c.what;
}

TEST(BlockChunkMesher, SplitsIntoChunksOfSixteenCellsAndByShadowSetting) {
  Cell shadowless = At(3, 0, 0);
  shadowless.castShadows = false;
  const auto chunks = BlockChunkMesher::Build({At(0, 0, 0), At(15, 0, 0), At(16, 0, 0), At(-1, 0, 0), shadowless});
  ASSERT_EQ(chunks.size(), 4u);
  int withoutShadow = 0;
  for (const auto& c : chunks) {
    withoutShadow += c.castShadows ? 0 : 1;
    EXPECT_TRUE(c.x == -1 || c.x == 0 || c.x == 1) << c.x;
  }
  EXPECT_EQ(withoutShadow, 1);
}

TEST(BlockChunkMesher, DarkensCornersBesideOtherBlocks) {
  // A floor with two blocks standing side by side on it: a floor corner at
  // the foot of one block is shaded, one in the corner between both more,
  // a far one not at all, and nothing shades the standing blocks' tops.
  std::vector<Cell> cells;
  for (int x = -2; x <= 3; ++x)
    for (int z = -2; z <= 2; ++z) cells.push_back(At(x, 0, z));
  cells.push_back(At(0, 1, 0));
  cells.push_back(At(1, 1, 0));
  const auto chunks = BlockChunkMesher::Build(cells);
  const float open = TopCornerRed(chunks, {2.5f, 0.5f, 2.5f});
  const float foot = TopCornerRed(chunks, {-0.5f, 0.5f, 0.5f});
  const float between = TopCornerRed(chunks, {0.5f, 0.5f, 0.5f});
  EXPECT_GT(open, foot + 0.05f);
  EXPECT_GT(foot, between + 0.05f);
  EXPECT_NEAR(TopCornerRed(chunks, {0.5f, 1.5f, 0.5f}), open, 1e-5f);
}

TEST(BlockChunkMesher, EveryFaceWindsOutwardAndTilesTheSpeckle) {
  const auto chunks = BlockChunkMesher::Build({At(0, 0, 0), At(1, 0, 0), At(1, 1, 0)});
  for (const auto& c : chunks) {
    const auto& v = c.mesh->vertices();
    const auto& t = c.mesh->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vec3 face = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      EXPECT_GT(Vec3::Dot(face, c.mesh->normals()[t[i]]), 0.f) << "triangle " << i / 3;
      // A quad spans exactly one block's worth of speckle along each axis.
    }
    ASSERT_EQ(c.mesh->uv().size(), v.size());
    for (std::size_t q = 0; q < v.size(); q += 4) {
      const Vec2 span = c.mesh->uv()[q + 2] - c.mesh->uv()[q];
      const float texels = float(BlockChunkMesher::kTexelsPerBlock) / float(BlockChunkMesher::kNoiseSize);
      EXPECT_NEAR(std::fabs(span.x), texels, 1e-6f);
      EXPECT_NEAR(std::fabs(span.y), texels, 1e-6f);
    }
  }
  const auto noise = BlockChunkMesher::NoiseTexture();
  EXPECT_TRUE(noise->repeat);
  EXPECT_FALSE(noise->smooth);
}
