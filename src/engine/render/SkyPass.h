#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"

namespace voxelle {

class MeshRenderer;
class RenderMesh;
class Texture2D;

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
  // The bands of this quad and picture, built and uploaded once for each
  // change of either; false when they cannot be drawn as bands.
  bool Banded(const std::shared_ptr<RenderMesh>& mesh, const std::shared_ptr<Texture2D>& picture);
  struct BandsOf {
    const RenderMesh* mesh = nullptr;
    unsigned long long meshRevision = 0;
    const Texture2D* picture = nullptr;
    unsigned long long pictureRevision = 0;
    bool operator==(const BandsOf&) const = default;
  };
  ShaderProgram pictured_, plain_;
  BandsOf bandsOf_;
  bool bandsUp_ = false;
  std::shared_ptr<RenderMesh> keptMesh_;
  std::shared_ptr<Texture2D> keptPicture_;
  std::unique_ptr<GpuMesh> bands_;
  std::vector<GpuVertex> bandVertices_;
  std::vector<std::uint32_t> bandIndices_;
};

}  // namespace voxelle
