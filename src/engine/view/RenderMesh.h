#pragma once
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Rgba.h"

namespace voxelle {

// The shared mesh plus what only drawing needs: colours per vertex. It is a
// Mesh, so colliders and ray casts take the very same object. revision()
// grows with every change of shape or colour, so the GPU copy is refreshed
// only when needed.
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

 private:
  std::vector<Rgba> colors_;
  unsigned long long colorVersion_ = 0;
};

}  // namespace voxelle
