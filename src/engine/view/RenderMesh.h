#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Rgba.h"

namespace voxelle {

// The shared mesh plus what only drawing needs: colours per vertex. It is a
// Mesh, so colliders and ray casts take the very same object. revision()
// grows with every change of shape or colour, so the GPU copy is refreshed
// only when needed.
// How a plain unit block's faces are coloured: the top, and the sides
// fading from their top edge to their bottom edge. Static copies of a mesh
// that has one are merged with their neighbours into chunk meshes.
struct BlockSkin {
  Rgba top, sideHigh, sideLow, bottom;
};

class RenderMesh;

// The same surface as a plain box of 12 triangles whose picture holds the
// colour of every voxel face: a solid voxel box's faces are flat, one
// colour per voxel, so it draws the same at a sixteenth of the triangles.
// The picture keeps the colours' full precision (RGBA floats, top row
// first), so nothing is rounded that the voxel mesh's corners kept.
struct BoxForm {
  std::shared_ptr<RenderMesh> mesh;
  int width = 0, height = 0;
  std::vector<float> texels;
};

class RenderMesh : public Mesh {
 public:
  explicit RenderMesh(std::string name = "Mesh") : Mesh(std::move(name)) {}

  // Index i colours vertex i; missing entries draw white.
  const std::vector<Rgba>& colors() const { return colors_; }
  void SetColors(std::vector<Rgba> c) {
    colors_ = std::move(c);
    ++colorVersion_;
  }

  // Normals from the triangles (clockwise front faces), averaged per vertex.
  void RecalculateNormals();
  Vec3 boundsMin() const { return bounds().min(); }
  Vec3 boundsMax() const { return bounds().max(); }

  unsigned long long revision() const { return version() + colorVersion_; }

  // Set on a unit block centred on its origin (see BlockSkin).
  const BlockSkin* blockSkin() const { return skin_ ? &*skin_ : nullptr; }
  void SetBlockSkin(const BlockSkin& skin) { skin_ = skin; }

  // Set by VoxelMesher on a solid box of voxels (see BoxForm).
  const BoxForm* boxForm() const { return box_ ? &*box_ : nullptr; }
  void SetBoxForm(BoxForm box) { box_ = std::move(box); }

 private:
  std::optional<BoxForm> box_;
  std::optional<BlockSkin> skin_;
  std::vector<Rgba> colors_;
  unsigned long long colorVersion_ = 0;
};

}  // namespace voxelle
