#pragma once
#include <memory>
#include <vector>

#include "engine/view/RenderMesh.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

// Merges static unit blocks standing on whole cells into a few meshes, one
// per 16x16x16 cells and shadow setting: only faces that border a cell
// without a block are kept, one quad each, and every corner is darkened by
// the blocks around it (ambient occlusion baked into the vertex colour).
// The texture coordinates give each block face 4x4 texels of NoiseTexture,
// the hand-made speckle the blocks' own voxel meshes have.
class BlockChunkMesher {
 public:
  static constexpr int kChunkCells = 16;
  static constexpr int kTexelsPerBlock = 4;
  static constexpr int kNoiseSize = 64;
  // Share of the darkening VoxelMesher gives a closed corner.
  static constexpr float kOcclusion = 0.7f;

  struct Cell {
    int x = 0, y = 0, z = 0;
    BlockSkin skin;  // already tinted
    bool castShadows = true;
    bool receiveShadows = true;
  };
  struct Chunk {
    int x = 0, y = 0, z = 0;  // in chunks
    bool castShadows = true;
    bool receiveShadows = true;
    std::shared_ptr<RenderMesh> mesh;
  };

  // A second block in a cell already taken is left out.
  static std::vector<Chunk> Build(const std::vector<Cell>& cells);
  // Grey speckle averaging 1 (the vertex colours are raised to match), repeating.
  static std::shared_ptr<Texture2D> NoiseTexture();
};

}  // namespace voxelle
