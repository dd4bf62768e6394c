#pragma once
#include <vector>

#include "engine/math/Rgba.h"

namespace voxelle {

// A box of voxels; a voxel is solid when its colour's alpha is above zero.
class VoxelGrid {
 public:
  VoxelGrid(int sizeX, int sizeY, int sizeZ);

  int sizeX() const { return sx_; }
  int sizeY() const { return sy_; }
  int sizeZ() const { return sz_; }

  void Set(int x, int y, int z, Rgba c);
  // Fills the inclusive box [x0..x1]×[y0..y1]×[z0..z1].
  void Fill(int x0, int y0, int z0, int x1, int y1, int z1, Rgba c);
  Rgba Get(int x, int y, int z) const;
  // Outside the grid counts as empty.
  bool IsSolid(int x, int y, int z) const;

 private:
  bool Inside(int x, int y, int z) const { return x >= 0 && y >= 0 && z >= 0 && x < sx_ && y < sy_ && z < sz_; }
  int sx_, sy_, sz_;
  std::vector<Rgba> cells_;
};

}  // namespace voxelle
