#pragma once
#include <memory>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/render/GpuMesh.h"
#include "engine/view/Material.h"

namespace voxelle {

class MeshRenderer;
class RenderMesh;

// Static renderers grouped by mesh, shader kind and texture, each group one
// instanced draw. Rebuilt only when the set, a pose or a colour changed.
class StaticBatches {
 public:
  struct Batch {
    std::shared_ptr<RenderMesh> mesh;
    ShaderKind kind = ShaderKind::Lit;
    std::shared_ptr<Texture2D> texture;
    bool castShadows = true;
    bool receiveShadows = true;
    std::unique_ptr<GpuMesh> gpu;
  };

  // `renderers` are the visible static mesh renderers with a mesh.
  void Update(const std::vector<MeshRenderer*>& renderers);
  const std::vector<Batch>& batches() const { return batches_; }
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  bool hasBounds() const { return hasBounds_; }
  int rebuilds() const { return rebuilds_; }

 private:
  void Rebuild(const std::vector<MeshRenderer*>& renderers);
  std::vector<Batch> batches_;
  unsigned long long signature_ = 0;
  Vec3 boundsMin_{}, boundsMax_{};
  bool hasBounds_ = false;
  int rebuilds_ = 0;
};

}  // namespace voxelle
