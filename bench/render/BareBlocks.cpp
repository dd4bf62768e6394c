#include "BareBlocks.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/SceneObject.h"
#include "engine/render/ShaderSources.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"

namespace voxelle::bench {

namespace {

bool Opaque(const MeshRenderer& r) {
  const ShaderKind k = r.sharedMaterial()->kind();
  return k == ShaderKind::Lit || k == ShaderKind::Unlit;
}

void Walk(const SceneObject& o, BlockScene& out, std::map<std::shared_ptr<RenderMesh>, int>& meshes) {
  if (!o.activeSelf()) return;
  const auto* r = o.GetComponent<MeshRenderer>();
  const auto* f = o.GetComponent<MeshFilter>();
  if (r && f && f->mesh && !f->mesh->triangles().empty() && r->enabled &&
      r->sharedMaterial()->kind() == ShaderKind::Transparent) {
    if (!out.clearMesh) out.clearMesh = f->mesh, out.clearColor = r->sharedMaterial()->color();
    const Transform& t = o.transform();
    GpuInstance g{};
    std::memcpy(g.model, Mat4::TRS(t.position(), t.rotation(), t.lossyScale()).m, sizeof g.model);
    g.tint[0] = g.tint[1] = g.tint[2] = g.tint[3] = 1;
    out.clearInstances.push_back(g);
  }
  if (r && f && f->mesh && !f->mesh->triangles().empty() && r->enabled && Opaque(*r)) {
    ++meshes[f->mesh];
    const Transform& t = o.transform();
    const Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    GpuInstance g{};
    std::memcpy(g.model, model.m, sizeof g.model);
    const auto& colors = f->mesh->colors();
    const Rgba c = colors.empty() ? Rgba::White() : colors.front();
    g.tint[0] = c.r, g.tint[1] = c.g, g.tint[2] = c.b, g.tint[3] = 1;
    out.instances.push_back(g);
    const Vec3 p = t.position(), h{0.5f, 0.5f, 0.5f};
    out.boundsMin = out.instances.size() == 1 ? p - h : Vec3::Min(out.boundsMin, p - h);
    out.boundsMax = out.instances.size() == 1 ? p + h : Vec3::Max(out.boundsMax, p + h);
  }
  for (const auto& c : o.children()) Walk(*c, out, meshes);
}

}  // namespace

void CollectBlocks(const std::vector<const SceneObject*>& roots, BlockScene& out) {
  std::map<std::shared_ptr<RenderMesh>, int> meshes;
  for (const SceneObject* r : roots) Walk(*r, out, meshes);
  const Vec3 eye = out.eye;
  std::sort(out.clearInstances.begin(), out.clearInstances.end(), [eye](const GpuInstance& a, const GpuInstance& b) {
    const Vec3 pa{a.model[12], a.model[13], a.model[14]}, pb{b.model[12], b.model[13], b.model[14]};
    return (pa - eye).SqrMagnitude() > (pb - eye).SqrMagnitude();
  });
  // Every block is drawn with the mesh most of them have: a level's block.
  int most = 0;
  for (const auto& [mesh, n] : meshes)
    if (n > most) most = n, out.mesh = mesh;
}

BlockScene TrueFloorOf(const BlockScene& scene) {
  BlockScene floor = scene;
  const auto box = Mesh::MakeBox();
  auto cube = std::make_shared<RenderMesh>("PlainCube");
  cube->SetVertices(box->vertices());
  cube->SetNormals(box->normals());
  cube->SetTriangles(box->triangles());
  cube->RecalculateBounds();
  floor.mesh = cube;
  floor.clearMesh = nullptr;
  floor.clearInstances.clear();
  return floor;
}

bool BareBlocks::Init(GlFlavour flavour, const BlockScene& scene, std::string& error) {
  scene_ = scene;
  if (!scene.mesh) {
    error = "no blocks";
    return false;
  }
  if (!depth_.Build(flavour, ShaderSources::kDepthVertex, ShaderSources::kDepthFragment, error)) return false;
  const ShadowTaps taps = scene.shadowMode == 0 ? ShadowTaps::None : scene.shadowMode == 1 ? ShadowTaps::Hard : ShadowTaps::Soft;
  SurfaceDraw solid;
  solid.shadows = taps;
  SurfaceDraw clear = solid;
  clear.kind = ShaderKind::Transparent;
  clear.blended = true;
  solidFeatures_ = SurfaceVariant::Features(solid);
  clearFeatures_ = SurfaceVariant::Features(clear);
  // Both built now, not in the first timed frame.
  surfaces_ = std::make_unique<SurfacePrograms>(flavour);
  if (!surfaces_->Use(solidFeatures_) || (scene.clearMesh && !surfaces_->Use(clearFeatures_))) {
    error = surfaces_->error();
    return false;
  }
  Upload(blocks_, *scene.mesh, scene.instances);
  if (scene.clearMesh) Upload(clear_, *scene.clearMesh, scene.clearInstances);
  return true;
}

// The mesh as the game's GPU copy has it (white where uncoloured), and the instances.
void BareBlocks::Upload(Batch& b, const RenderMesh& m, const std::vector<GpuInstance>& instances) {
  std::vector<GpuVertex> verts(m.vertices().size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const Vec3 p = m.vertices()[i];
    const Vec3 n = i < m.normals().size() ? m.normals()[i] : Vec3::Up();
    const Rgba c = i < m.colors().size() ? m.colors()[i] : Rgba::White();
    verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {0, 0}};
  }
  const std::vector<std::uint32_t> idx(m.triangles().begin(), m.triangles().end());
  b.indexCount = GLsizei(idx.size());
  b.count = GLsizei(instances.size());
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(3, b.buffers);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  auto at = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, b.buffers[2]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(GpuInstance)), instances.data(), GL_STATIC_DRAW);
  for (GLuint c = 0; c < 5; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(c * 16));
    glVertexAttribDivisor(4 + c, 1);
  }
  glBindVertexArray(0);
}

BareBlocks::~BareBlocks() {
  for (Batch* b : {&blocks_, &clear_}) {
    if (b->vao) glDeleteVertexArrays(1, &b->vao);
    if (b->buffers[0]) glDeleteBuffers(3, b->buffers);
  }
}

void BareBlocks::Draw() {
  const BlockScene& s = scene_;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glBindVertexArray(blocks_.vao);
  Mat4 lightVP;
  if (s.shadowMode != 0) {
    // The same fit, map size and depth offset as the game's shadow pass.
    lightVP = shadow_.Begin(s.shadowMapSize, s.sunRotation, s.boundsMin, s.boundsMax);
    depth_.Use();
    depth_.Set("uLightViewProj", lightVP);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    glDrawElementsInstanced(GL_TRIANGLES, blocks_.indexCount, GL_UNSIGNED_INT, nullptr, blocks_.count);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, s.width, s.height);
  glClearColor(s.background.r, s.background.g, s.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SurfaceFrame f;
  f.viewProj = s.viewProj;
  f.lightViewProj = lightVP;
  const float values[4][3] = {{s.toSun.x, s.toSun.y, s.toSun.z},
                              {s.sunColor.r, s.sunColor.g, s.sunColor.b},
                              {s.skyColor.r, s.skyColor.g, s.skyColor.b},
                              {s.groundColor.r, s.groundColor.g, s.groundColor.b}};
  std::copy(values[0], values[0] + 3, f.sunDir);
  std::copy(values[1], values[1] + 3, f.sunColor);
  std::copy(values[2], values[2] + 3, f.skyColor);
  std::copy(values[3], values[3] + 3, f.groundColor);
  f.shadowStrength = s.shadowStrength;
  const float fog[4] = {s.background.r, s.background.g, s.background.b, s.fogStart};
  std::copy(fog, fog + 4, f.fog);
  f.eye[0] = s.eye.x, f.eye[1] = s.eye.y, f.eye[2] = s.eye.z;
  f.shadowTexel = 1.f / float(s.shadowMapSize);
  surfaces_->BeginFrame(f);
  ShaderProgram* solid = surfaces_->Use(solidFeatures_);
  solid->Set("uColor", 1.f, 1.f, 1.f, 1.f);
  if (s.shadowMode != 0) {
    glActiveTexture(GL_TEXTURE0 + ShadowMap::kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
  }
  glDrawElementsInstanced(GL_TRIANGLES, blocks_.indexCount, GL_UNSIGNED_INT, nullptr, blocks_.count);
  if (clear_.count > 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const Rgba c = s.clearColor;
    surfaces_->Use(clearFeatures_)->Set("uColor", c.r, c.g, c.b, c.a);
    glBindVertexArray(clear_.vao);
    glDrawElementsInstanced(GL_TRIANGLES, clear_.indexCount, GL_UNSIGNED_INT, nullptr, clear_.count);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

}  // namespace voxelle::bench
