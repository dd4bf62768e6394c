#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/GpuResources.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/OffscreenWarmup.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyPass.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/SurfacePrograms.h"
#include "engine/view/Mat4.h"
#include "engine/view/ScreenCapture.h"

namespace voxelle {

class Camera;
class GlitchEffect;
class Light;
class Material;
class MeshRenderer;

// Draws the current runtime's scene through the main camera: the shadow
// map, static blocks instanced, moving meshes one by one, transparent
// meshes, sprites, lines and particles, then the glitch effect. A GL
// context must be current for its whole life. Added to the runtime as a
// frame stage; serves screen captures at the end of the frame.
class GlRenderer : public FrameStage, public ScreenCapture {
 public:
  struct Stats {
    int drawCalls = 0;
    int instancedObjects = 0;
    int individualObjects = 0;
    bool shadowPass = false;
    bool glitchPass = false;
  };

  // A mesh to draw and its distance along the view.
  struct Draw {
    MeshRenderer* renderer;
    float depth;
  };

  explicit GlRenderer(GlFlavour flavour);
  ~GlRenderer() override;

  // False when the shaders did not build; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Render() override;
  void EndFrame() override;
  using ScreenCapture::RequestCapture;
  void RequestCapture(Area area, Done done) override;

  const Stats& stats() const { return stats_; }
  const StaticBatches& staticBatches() const { return statics_; }
  const SurfacePrograms& surfacePrograms() const { return surfaces_; }
  // On: one surface program for every draw, its parts picked per draw by a
  // uniform: the look each variant is checked against.
  void SetSwitchedSurface(bool on) { surfaces_ = SurfacePrograms(flavour_, on); }

 private:
  // `probe`: into a one-pixel target of the offscreen one's formats, with
  // the last frame's shadow map.
  void DrawScene(Runtime& rt, Camera& cam, int width, int height, bool probe = false);
  void WarmUp(Runtime& rt, Camera& cam, int width, int height);
  void ShadowPass(const std::vector<Draw>& dynamic, Light& sun);
  void SetupSurface(Camera& cam, Light* sun, bool shadows);
  // A picture bound for the surface: whether there is one, and whether
  // every texel of it is at full alpha.
  struct Picture {
    bool bound = false;
    bool opaque = true;
  };
  Picture BindPicture(const std::shared_ptr<Texture2D>& texture);
  // Makes current the variant the draw needs, with the material's colour,
  // rim and blending and the picture bound; false when that variant did not build.
  bool UseSurface(SurfaceDraw draw, Rgba color, Picture picture, const GpuMesh& gpu, const Rgba* rim = nullptr);
  bool UseSurface(const MeshRenderer& r, const GpuMesh& gpu);
  void DrawStatics(const Vec3& eye);
  void DrawMesh(MeshRenderer& r);
  void DrawRuns(const std::vector<Draw>& draws);
  static bool SameDraw(const MeshRenderer& a, const MeshRenderer& b);
  void DrawRun(const std::vector<Draw>& draws, std::size_t from, std::size_t to);
  void DrawBillboards(BillboardBuilder& b, const Material& m, bool disc);
  void UseGlitch(int width, int height, GLuint sceneTexture);
  void Glitch(Runtime& rt, const GlitchEffect& g, int width, int height, GLuint sceneTexture);
  // Reads that part of the default framebuffer now: RGB, top row first.
  static Image ReadScreen(Area area);

  GlFlavour flavour_;
  std::string error_;
  ShaderProgram depth_, glitch_;
  SurfacePrograms surfaces_;
  ShaderProgram* surface_ = nullptr;  // the variant of the draw in hand
  SkyPass sky_;
  GLuint emptyVao_ = 0;
  GpuResources resources_;
  StaticBatches statics_;
  ShadowMap shadow_;
  OffscreenTarget offscreen_;
  OffscreenWarmup warmup_;
  OffscreenTarget probeTarget_;
  std::unique_ptr<GpuMesh> dynamicGeometry_;
  std::shared_ptr<Texture2D> white_;
  Mat4 lightViewProj_;
  bool shadowsOn_ = false;
  bool softShadows_ = true;
  ShadowTaps shadowTaps_ = ShadowTaps::None;
  Stats stats_;
  std::vector<std::pair<Area, Done>> pendingCaptures_;
  std::vector<GpuInstance> runInstances_;
  std::vector<const StaticBatches::Batch*> staticOrder_;
  double glitchJumpPhase_ = 0;
};

}  // namespace voxelle
