#include "engine/view/VoxelGrid.h"

#include <algorithm>

namespace voxelle {

VoxelGrid::VoxelGrid(int x, int y, int z)
    : sx_(std::max(x, 0)), sy_(std::max(y, 0)), sz_(std::max(z, 0)),
      cells_(static_cast<std::size_t>(sx_) * static_cast<std::size_t>(sy_) * static_cast<std::size_t>(sz_), Rgba::Clear()) {}

void VoxelGrid::Set(int x, int y, int z, Rgba c) {
  if (Inside(x, y, z)) cells_[static_cast<std::size_t>((z * sy_ + y) * sx_ + x)] = c;
}

void VoxelGrid::Fill(int x0, int y0, int z0, int x1, int y1, int z1, Rgba c) {
  for (int z = z0; z <= z1; ++z)
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, z, c);
}

Rgba VoxelGrid::Get(int x, int y, int z) const {
  return Inside(x, y, z) ? cells_[static_cast<std::size_t>((z * sy_ + y) * sx_ + x)] : Rgba::Clear();
}

bool VoxelGrid::IsSolid(int x, int y, int z) const { return Get(x, y, z).a > 0.f; }

}  // namespace voxelle
