#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshDrawing.h"
#include "engine/render/ShaderSources.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/view/Light.h"
#include "engine/view/LineRenderer.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/QualitySettings.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/WorldBounds.h"

namespace voxelle {

namespace {

using mesh_drawing::kWhite;
using mesh_drawing::MeshOf;
using mesh_drawing::ModelOf;

bool IsOpaque(ShaderKind k) { return k == ShaderKind::Lit || k == ShaderKind::Unlit; }

// Moving pieces that share a material, a mesh and a shadow setting are drawn
// together; within that, nearest first, so the depth test turns away what
// they hide before it is shaded.
bool DrawsBefore(const GlRenderer::Draw& a, const GlRenderer::Draw& b) {
  const auto key = [](const MeshRenderer& r) {
    return std::make_tuple(reinterpret_cast<std::uintptr_t>(r.sharedMaterial().get()),
                           reinterpret_cast<std::uintptr_t>(MeshOf(r)), r.receiveShadows);
  };
  const auto ka = key(*a.renderer), kb = key(*b.renderer);
  return ka != kb ? ka < kb : a.depth < b.depth;
}

Camera* FindCamera(Scene& scene) {
  if (Camera* c = Camera::main()) return c;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled) return c;
  return nullptr;
}

}  // namespace

GlRenderer::GlRenderer(GlFlavour flavour) : flavour_(flavour), surfaces_(flavour) {
  std::string err;
  if (!depth_.Build(flavour, ShaderSources::kDepthVertex, ShaderSources::kDepthFragment, err) ||
      !glitch_.Build(flavour, ShaderSources::kScreenVertex, ShaderSources::kGlitchFragment, err) ||
      !sky_.Build(flavour, err)) {
    error_ = "[GlRenderer] shader build failed: " + err;
    Log::Error(error_);
  }
  glGenVertexArrays(1, &emptyVao_);
  dynamicGeometry_ = std::make_unique<GpuMesh>();
  white_ = std::make_shared<Texture2D>(1, 1);
}

GlRenderer::~GlRenderer() {
  glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::Render() {
  stats_ = {};
  if (!ok() || !Runtime::HasCurrent()) return;
  Runtime& rt = Runtime::Current();
  const int width = std::max(rt.screen().width, 1), height = std::max(rt.screen().height, 1);
  Camera* cam = FindCamera(rt.scene());
  if (cam == nullptr) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  WarmUp(rt, *cam, width, height);
  DrawScene(rt, *cam, width, height);
  resources_.Prune();
}

void GlRenderer::DrawScene(Runtime& rt, Camera& cam, int width, int height, bool probe) {
  Scene& scene = rt.scene();
  std::vector<MeshRenderer*> statics, skies;
  std::vector<Draw> dynamic, blended;
  const Vec3 eye = cam.transform().position();
  const Vec3 forward = cam.transform().forward();
  // One walk over the scene's renderers sorts them into the passes.
  std::vector<Renderer*> flat;
  for (Renderer* any : scene.FindObjectsOfType<Renderer>()) {
    if (!any->isVisible()) continue;
    auto* r = dynamic_cast<MeshRenderer*>(any);
    if (r == nullptr) {
      flat.push_back(any);
      continue;
    }
    auto* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles().empty()) continue;
    const ShaderKind k = r->sharedMaterial()->kind();
    const float depth = Vec3::Dot(r->transform().position() - eye, forward);
    if (k == ShaderKind::Sky)
      skies.push_back(r);
    else if (!IsOpaque(k))
      blended.push_back({r, depth});
    else if (r->isStatic)
      statics.push_back(r);
    else
      dynamic.push_back({r, depth});
  }
  statics_.Update(statics);
  std::sort(dynamic.begin(), dynamic.end(), DrawsBefore);

  Light* sun = Light::sun();
  if (!probe) {
    const ShadowQuality q = QualitySettings::shadows();
    shadowsOn_ = q != ShadowQuality::Disable && sun && sun->castsShadows;
    softShadows_ = q == ShadowQuality::All;
    if (shadowsOn_) ShadowPass(dynamic, *sun);
  }

  GlitchEffect* glitch = cam.GetComponent<GlitchEffect>();
  const bool post = !probe && glitch && glitch->isVisible();
  if (probe)
    probeTarget_.Bind(1, 1);
  else if (post)
    offscreen_.Bind(width, height);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  const Rgba bg = cam.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glDepthMask(GL_TRUE);
  if (!probe) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Front faces wind clockwise as seen from outside (left-handed world,
  // like the platform's meshes); the flip into GL's eye space keeps that.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  SetupSurface(cam, sun, shadowsOn_);
  DrawStatics(eye);
  DrawRuns(dynamic);
  sky_.Draw(skies, cam.projectionMatrix() * cam.viewMatrix(), resources_);

  // Blended: farthest first, without writing depth.
  std::sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) {
    if (a.renderer->sharedMaterial()->renderQueue != b.renderer->sharedMaterial()->renderQueue)
      return a.renderer->sharedMaterial()->renderQueue < b.renderer->sharedMaterial()->renderQueue;
    return a.depth > b.depth;
  });
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawRuns(blended);

  glDisable(GL_CULL_FACE);
  BillboardBuilder builder(eye, cam.transform().right(), cam.transform().up());
  std::stable_sort(flat.begin(), flat.end(), [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  for (Renderer* f : flat) {
    builder.Clear();
    std::shared_ptr<Texture2D> tex;
    if (auto* s = dynamic_cast<SpriteRenderer*>(f)) {
      builder.AddSprite(*s);
      tex = s->sprite;
    } else if (auto* l = dynamic_cast<LineRenderer*>(f)) {
      builder.AddLine(*l);
    }
    Material m = *f->sharedMaterial();
    if (tex) m.mainTexture = tex;
    DrawBillboards(builder, m, false);
  }
  for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
    if (ps->particles().empty() || !ps->material) continue;
    builder.Clear();
    builder.AddParticles(*ps);
    DrawBillboards(builder, *ps->material, ps->stretch <= 0);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (post) Glitch(rt, *glitch, width, height, offscreen_.colorTexture());
  glBindVertexArray(0);
}

void GlRenderer::ShadowPass(const std::vector<Draw>& dynamic, Light& sun) {
  bool has = statics_.hasBounds();
  WorldBounds box{statics_.boundsMin(), statics_.boundsMax()};
  std::vector<std::pair<MeshRenderer*, Mat4>> casters;
  for (const Draw& d : dynamic) {
    MeshRenderer* r = d.renderer;
    if (!r->castShadows) continue;
    const Mat4 model = ModelOf(r->transform());
    const WorldBounds b = WorldBounds::Of(*r->GetComponent<MeshFilter>()->mesh, model);
    if (has)
      box.Encapsulate(b);
    else
      box = b;
    has = true;
    casters.emplace_back(r, model);
  }
  if (!has) {
    shadowsOn_ = false;
    return;
  }
  lightViewProj_ = shadow_.Begin(QualitySettings::shadowMapSize(), sun.transform().rotation(), box.min, box.max);
  stats_.shadowPass = true;
  depth_.Use();
  depth_.Set("uLightViewProj", lightViewProj_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Only faces toward the sun go into the map: half the work, and the depth
  // offset below keeps them from shadowing themselves.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  for (const auto& b : statics_.batches())
    if (b.castShadows && IsOpaque(b.kind)) {
      b.gpu->DrawInstanced();
      ++stats_.drawCalls;
    }
  // Casters in a row with the same mesh go into the map in one draw.
  for (std::size_t i = 0; i < casters.size();) {
    const RenderMesh* mesh = MeshOf(*casters[i].first);
    runInstances_.clear();
    std::size_t j = i;
    for (; j < casters.size() && MeshOf(*casters[j].first) == mesh; ++j) {
      GpuInstance g{};
      std::memcpy(g.model, casters[j].second.m, sizeof g.model);
      std::copy(kWhite, kWhite + 4, g.tint);
      runInstances_.push_back(g);
    }
    GpuMesh& gpu = resources_.Mesh(mesh_drawing::DrawnMesh(*casters[i].first, true));
    if (j - i == 1) {
      gpu.Draw(casters[i].second.m, kWhite);
    } else {
      gpu.SetInstances(runInstances_);
      gpu.DrawInstanced();
    }
    ++stats_.drawCalls;
    i = j;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::SetupSurface(Camera& cam, Light* sun, bool shadows) {
  SurfaceFrame f;
  f.viewProj = cam.projectionMatrix() * cam.viewMatrix();
  f.lightViewProj = lightViewProj_;
  const Rgba bg = cam.backgroundColor;
  const float fog[4] = {bg.r, bg.g, bg.b, cam.farClipPlane * 0.08f};
  std::copy(fog, fog + 4, f.fog);
  if (sun) {
    const Vec3 toSun = -sun->transform().forward();
    const Rgba c = sun->color * sun->intensity;
    const Rgba sky = sun->ambientSky * sun->ambientIntensity, ground = sun->ambientGround * sun->ambientIntensity;
    const float values[4][3] = {{toSun.x, toSun.y, toSun.z}, {c.r, c.g, c.b}, {sky.r, sky.g, sky.b}, {ground.r, ground.g, ground.b}};
    std::copy(values[0], values[0] + 3, f.sunDir);
    std::copy(values[1], values[1] + 3, f.sunColor);
    std::copy(values[2], values[2] + 3, f.skyColor);
    std::copy(values[3], values[3] + 3, f.groundColor);
    f.shadowStrength = sun->shadowStrength;
  }
  const Vec3 eye = cam.transform().position();
  f.eye[0] = eye.x, f.eye[1] = eye.y, f.eye[2] = eye.z;
  shadowTaps_ = !shadows ? ShadowTaps::None : softShadows_ ? ShadowTaps::Soft : ShadowTaps::Hard;
  if (shadows) {
    glActiveTexture(GL_TEXTURE0 + ShadowMap::kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    f.shadowTexel = 1.f / float(std::max(shadow_.size(), 1));
    glActiveTexture(GL_TEXTURE0);
  }
  surfaces_.BeginFrame(f);
}

GlRenderer::Picture GlRenderer::BindPicture(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return {};
  glActiveTexture(GL_TEXTURE0);
  resources_.Texture(texture);
  return {true, resources_.Opaque(texture.get())};
}

bool GlRenderer::UseSurface(SurfaceDraw d, Rgba color, Picture picture, const GpuMesh& gpu, const Rgba* rim) {
  d.textured = picture.bound;
  d.seeThroughInput = color.a < 1.f || !gpu.opaqueColours() || !picture.opaque;
  d.rim = rim != nullptr;
  d.shadows = shadowTaps_;
  const unsigned features = surfaces_.switched() ? SurfaceVariant::Switched(d) : SurfaceVariant::Features(d);
  surface_ = surfaces_.Use(features);
  if (surface_ == nullptr) return false;
  surface_->Set("uColor", color.r, color.g, color.b, color.a);
  if ((features & SurfaceFeature::kRim) != 0) {
    const Rgba c = rim ? *rim : Rgba(0, 0, 0, 0);
    surface_->Set("uRim", c.r, c.g, c.b, c.a);
  }
  if (d.kind == ShaderKind::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

void GlRenderer::DrawStatics(const Vec3& eye) {
  // The merged chunks nearest first: a solid surface tests depth before it
  // is shaded, so what a nearer chunk hides costs next to nothing.
  const auto& batches = statics_.batches();
  staticOrder_.clear();
  for (const auto& b : batches) staticOrder_.push_back(&b);
  const auto chunks = staticOrder_.begin() + std::min<std::ptrdiff_t>(statics_.chunkCount(), std::ptrdiff_t(batches.size()));
  const auto distance = [&eye](const StaticBatches::Batch* b) {
    return ((b->mesh->boundsMin() + b->mesh->boundsMax()) * 0.5f - eye).SqrMagnitude();
  };
  std::sort(staticOrder_.begin(), chunks, [&](const auto* a, const auto* b) { return distance(a) < distance(b); });
  for (const StaticBatches::Batch* b : staticOrder_) {
    SurfaceDraw d;
    d.kind = b->kind;
    d.receiveShadows = b->receiveShadows;
    if (!UseSurface(d, Rgba::White(), BindPicture(b->texture), *b->gpu)) continue;
    b->gpu->DrawInstanced();
    ++stats_.drawCalls;
    stats_.instancedObjects += b->gpu->instanceCount();
  }
}

// The effect's program over the whole window, reading `sceneTexture`.
void GlRenderer::UseGlitch(int width, int height, GLuint sceneTexture) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glitch_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glitch_.Set("uScene", 0);
}

void GlRenderer::Glitch(Runtime& rt, const GlitchEffect& g, int width, int height, GLuint sceneTexture) {
  stats_.glitchPass = true;
  glitchJumpPhase_ += double(rt.time().deltaTime) * double(g.verticalJump()) * 11.3;
  UseGlitch(width, height, sceneTexture);
  glitch_.Set("uTime", float(rt.time().time));
  const float sj = g.scanLineJitter();
  glitch_.Set("uJitterAmount", 0.002f + sj * sj * sj * 0.05f);
  glitch_.Set("uJitterThreshold", Mathf::Clamp01(1.f - sj * 1.2f));
  glitch_.Set("uJump", g.verticalJump());
  glitch_.Set("uJumpPhase", float(glitchJumpPhase_ - std::floor(glitchJumpPhase_)));
  glitch_.Set("uShake", g.horizontalShake() * 0.2f);
  glitch_.Set("uDrift", g.colorDrift() * 0.04f);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

}  // namespace voxelle
