#pragma once
// The floor for the renderer's frame: the same blocks drawn with the same
// shaders, resolution and shadow setting as the game draws them (the
// surface variant the game picks for such a material: lit, untextured,
// opaque, shadows as the mode), in one
// instanced call (plus one for the shadow map), with nothing worked out
// per frame but the uniforms. Draws into whatever GL context is current.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuVertex.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SurfacePrograms.h"
#include "engine/view/Mat4.h"

namespace voxelle {
class RenderMesh;
class SceneObject;
}  // namespace voxelle

namespace voxelle::bench {

struct BlockScene {
  std::shared_ptr<RenderMesh> mesh;  // drawn for every block
  std::vector<GpuInstance> instances;
  // The level's see-through pieces (water), drawn blended after the blocks
  // in one more instanced call, far to near, with the first one's mesh and colour.
  std::shared_ptr<RenderMesh> clearMesh;
  std::vector<GpuInstance> clearInstances;
  Rgba clearColor = Rgba::White();
  Vec3 eye;
  Vec3 boundsMin, boundsMax;
  Mat4 viewProj;
  Quat sunRotation;
  Vec3 toSun{0, 1, 0};
  Rgba sunColor = Rgba::White(), skyColor = Rgba::White(), groundColor = Rgba::White(), background = Rgba::Black();
  float shadowStrength = 0.6f;
  float fogStart = 80.f;
  int shadowMapSize = 2048;
  int shadowMode = 2;  // 0 off, 1 hard, 2 soft, as the surface shader reads it
  int width = 1280, height = 720;
};

// The opaque mesh renderers under the active `roots` (a level template, or
// the running scene's objects) as block instances tinted with their first
// vertex colour, the mesh most of them have being the mesh of all; and the
// transparent ones as the see-through pieces, sorted far to near from `eye`.
void CollectBlocks(const std::vector<const SceneObject*>& roots, BlockScene& out);

// The true floor of the same scene: every collected block drawn as a plain
// 12-triangle cube (24 corners, one normal per face) in its block's colour,
// the shadow pass drawing the same cubes, and no see-through pieces.
BlockScene TrueFloorOf(const BlockScene& scene);

class BareBlocks {
 public:
  // False, with the reason, when a shader does not build.
  bool Init(GlFlavour flavour, const BlockScene& scene, std::string& error);
  ~BareBlocks();
  void Draw();
  int blockCount() const { return blocks_.count; }
  int clearCount() const { return clear_.count; }

 private:
  BlockScene scene_;
  // The variants the game would pick for these blocks and this water.
  std::unique_ptr<SurfacePrograms> surfaces_;
  unsigned solidFeatures_ = 0, clearFeatures_ = 0;
  ShaderProgram depth_;
  ShadowMap shadow_;
  struct Batch {
    GLuint vao = 0, buffers[3] = {0, 0, 0};
    GLsizei indexCount = 0, count = 0;
  };
  static void Upload(Batch& b, const RenderMesh& mesh, const std::vector<GpuInstance>& instances);
  Batch blocks_, clear_;
};

}  // namespace voxelle::bench
