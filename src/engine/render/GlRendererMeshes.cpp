// Drawing the scene's meshes: one at a time, or runs of the same mesh and
// material as one instanced draw.
#include <algorithm>
#include <cstring>

#include "engine/render/GlRenderer.h"
#include "engine/render/MeshDrawing.h"
#include "engine/view/Material.h"

namespace voxelle {

using mesh_drawing::DrawnMesh;
using mesh_drawing::kWhite;
using mesh_drawing::ModelOf;

namespace {
bool Opaque(ShaderKind k) { return k == ShaderKind::Lit || k == ShaderKind::Unlit; }
}  // namespace

bool GlRenderer::UseSurface(const MeshRenderer& r, const GpuMesh& gpu) {
  const Material& m = *r.sharedMaterial();
  const bool receiveShadows = r.receiveShadows;
  const auto& mesh = r.GetComponent<MeshFilter>()->mesh;
  Picture picture;
  if (mesh->boxForm() && !m.mainTexture) {
    glActiveTexture(GL_TEXTURE0);
    resources_.BoxPicture(mesh);
    picture.bound = true;
  } else {
    picture = BindPicture(m.mainTexture);
  }
  SurfaceDraw d;
  d.kind = m.kind();
  d.blended = !Opaque(m.kind());
  d.receiveShadows = receiveShadows;
  const bool hasRim = m.HasColor(Material::kRimColor);
  const Rgba rim = hasRim ? m.GetColor(Material::kRimColor) : Rgba();
  return UseSurface(d, m.color(), picture, gpu, hasRim ? &rim : nullptr);
}

void GlRenderer::DrawMesh(MeshRenderer& r) {
  GpuMesh& gpu = resources_.Mesh(DrawnMesh(r));
  if (!UseSurface(r, gpu)) return;
  const Mat4 model = ModelOf(r.transform());
  gpu.Draw(model.m, kWhite);
  ++stats_.drawCalls;
  ++stats_.individualObjects;
}

void GlRenderer::DrawRuns(const std::vector<Draw>& draws) {
  // Neighbours in that order with the same mesh, material and shadow
  // setting go in one instanced draw, in the same order, so they blend as
  // separate draws would: a level's water is hundreds of slabs.
  for (std::size_t i = 0; i < draws.size();) {
    std::size_t j = i + 1;
    while (j < draws.size() && SameDraw(*draws[i].renderer, *draws[j].renderer)) ++j;
    if (j - i == 1)
      DrawMesh(*draws[i].renderer);
    else
      DrawRun(draws, i, j);
    i = j;
  }
}

bool GlRenderer::SameDraw(const MeshRenderer& a, const MeshRenderer& b) {
  return a.sharedMaterial() == b.sharedMaterial() && a.receiveShadows == b.receiveShadows &&
         a.GetComponent<MeshFilter>()->mesh == b.GetComponent<MeshFilter>()->mesh;
}

void GlRenderer::DrawRun(const std::vector<Draw>& draws, std::size_t from, std::size_t to) {
  const MeshRenderer& first = *draws[from].renderer;
  runInstances_.clear();
  for (std::size_t k = from; k < to; ++k) {
    GpuInstance g{};
    std::memcpy(g.model, ModelOf(draws[k].renderer->transform()).m, sizeof g.model);
    std::copy(kWhite, kWhite + 4, g.tint);
    runInstances_.push_back(g);
  }
  GpuMesh& gpu = resources_.Mesh(DrawnMesh(first));
  gpu.SetInstances(runInstances_);
  if (!UseSurface(first, gpu)) return;
  gpu.DrawInstanced();
  ++stats_.drawCalls;
  stats_.instancedObjects += int(to - from);
}

void GlRenderer::DrawBillboards(BillboardBuilder& b, const Material& m, bool disc) {
  if (b.empty()) return;
  dynamicGeometry_->Upload(b.vertices(), b.indices());
  SurfaceDraw d;
  d.kind = m.kind() == ShaderKind::Lit ? ShaderKind::Unlit : m.kind();
  d.blended = true;
  d.disc = disc;
  if (!UseSurface(d, m.color(), BindPicture(m.mainTexture), *dynamicGeometry_)) return;
  const Mat4 identity;
  dynamicGeometry_->Draw(identity.m, kWhite);
  ++stats_.drawCalls;
}

}  // namespace voxelle
