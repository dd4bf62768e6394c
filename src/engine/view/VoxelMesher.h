#pragma once
#include <memory>
#include <optional>

#include "engine/math/Vec3.h"
#include "engine/view/RenderMesh.h"
#include "engine/view/VoxelGrid.h"

namespace voxelle {

// Turns a voxel grid into one mesh: only faces between a solid and an empty
// cell, per-vertex colours darkened by ambient occlusion at voxel corners.
// Meant to run once per model, at load time.
class VoxelMesher {
 public:
  struct Options {
    float voxelSize = 1.f;
    Vec3 pivot{0.5f, 0.f, 0.5f};  // as a share of the grid's size: bottom centre by default
    float occlusionStrength = 1.f;  // 0: no darkening at corners
  };

  // Brightness of a vertex with 0..3 open neighbours around its corner.
  static float OcclusionBrightness(int openNeighbours, float strength);

  // A solid grid of opaque voxels, no channel above 1, also gets its box
  // form (RenderMesh::boxForm).
  static std::shared_ptr<RenderMesh> Build(const VoxelGrid& grid, const Options& options);
  // The box form alone, or nothing when the grid is not such a box.
  static std::optional<BoxForm> BuildBox(const VoxelGrid& grid, const Options& options);
  static std::shared_ptr<RenderMesh> Build(const VoxelGrid& grid) { return Build(grid, Options{}); }
};

}  // namespace voxelle
