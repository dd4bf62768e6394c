#pragma once
#include <string>
#include <vector>

#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"

namespace voxelle {

class MeshRenderer;

// The scene's sky meshes, drawn after the opaque pass with a shader of
// their own: a backdrop fills the whole view, and through the surface
// shader it cost more than the blocks in front of it.
class SkyPass {
 public:
  bool Build(GlFlavour flavour, std::string& error);
  // Depth is tested, not written: covered pixels are never shaded.
  void Draw(const std::vector<MeshRenderer*>& skies, const Mat4& viewProj, GpuResources& resources);

 private:
  ShaderProgram program_;
};

}  // namespace voxelle
