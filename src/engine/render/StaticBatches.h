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
class Texture2D;

// Static renderers made into as few draws as possible: plain unit blocks on
// whole cells merged into chunk meshes (BlockChunkMesher), everything else
// grouped by mesh, shader kind and texture, each group one instanced draw.
// Each of the two parts is rebuilt only when its set, a pose or a colour
// changed.
class StaticBatches {
 public:
  struct Batch {
    std::shared_ptr<RenderMesh> mesh;
    ShaderKind kind = ShaderKind::Lit;
    std::shared_ptr<Texture2D> texture;
    bool castShadows = true;
    bool receiveShadows = true;
    std::shared_ptr<GpuMesh> gpu;  // shared between a part and the combined list
  };

  StaticBatches();
  ~StaticBatches();
  // `renderers` are the visible static mesh renderers with a mesh.
  void Update(const std::vector<MeshRenderer*>& renderers);
  // The merged chunks first, then the instanced groups.
  const std::vector<Batch>& batches() const { return batches_; }
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  bool hasBounds() const { return hasBounds_; }
  int rebuilds() const { return rebuilds_; }
  int mergedBlocks() const { return mergedBlocks_; }
  int chunkCount() const { return int(chunkCount_); }

 private:
  struct Part {
    unsigned long long signature = 0;
    bool built = false;
    std::vector<Batch> batches;
    Vec3 boundsMin{}, boundsMax{};
    bool hasBounds = false;
  };
  static bool Mergeable(const MeshRenderer& r);
  void MergeBlocks(const std::vector<MeshRenderer*>& blocks);
  void Instance(const std::vector<MeshRenderer*>& renderers);
  void Combine();
  std::shared_ptr<Texture2D> noise_;
  Part merged_, instanced_;
  std::vector<Batch> batches_;
  std::size_t chunkCount_ = 0;
  Vec3 boundsMin_{}, boundsMax_{};
  bool hasBounds_ = false;
  int rebuilds_ = 0;
  int mergedBlocks_ = 0;
};

}  // namespace voxelle
