#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"

namespace voxelle {

class MeshRenderer;

// The scene's sky meshes, drawn after the opaque pass with shaders of
// their own: a backdrop fills the whole view, and through the surface
// shader it cost more than the blocks in front of it. A gradient backdrop
// is drawn as bands of vertex colours (SkyRamp), any other picture
// sampled; an untextured sky takes its colour times its mesh's colours.
class SkyPass {
 public:
  bool Build(GlFlavour flavour, std::string& error);
  // Depth is tested, not written: covered pixels are never shaded.
  void Draw(const std::vector<MeshRenderer*>& skies, const Mat4& viewProj, GpuResources& resources);

 private:
  ShaderProgram pictured_, plain_;
  std::unique_ptr<GpuMesh> bands_;
  std::vector<GpuVertex> bandVertices_;
  std::vector<std::uint32_t> bandIndices_;
};

}  // namespace voxelle
