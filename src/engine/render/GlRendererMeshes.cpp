// Drawing the scene's meshes: one at a time, or runs of the same mesh and
// material as one instanced draw.
#include <algorithm>
#include <cstring>

#include "engine/render/GlRenderer.h"
#include "engine/render/MeshDrawing.h"
#include "engine/view/Material.h"

namespace voxelle {

using mesh_drawing::kWhite;
using mesh_drawing::ModelOf;

bool GlRenderer::ApplyRim(const Material& m) {
  if (!m.HasColor(Material::kRimColor)) return false;
  const Rgba c = m.GetColor(Material::kRimColor);
  surface_.Set("uRim", c.r, c.g, c.b, c.a);
  return true;
}

void GlRenderer::DrawMesh(MeshRenderer& r) {
  const Material& m = *r.sharedMaterial();
  ApplyMaterial(m.kind(), m.color(), m.mainTexture, false);
  surface_.Set("uReceiveShadows", r.receiveShadows ? 1 : 0);
  const bool rim = ApplyRim(m);
  const Mat4 model = ModelOf(r.transform());
  resources_.Mesh(r.GetComponent<MeshFilter>()->mesh).Draw(model.m, kWhite);
  if (rim) surface_.Set("uRim", 0.f, 0.f, 0.f, 0.f);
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
  const Material& m = *first.sharedMaterial();
  ApplyMaterial(m.kind(), m.color(), m.mainTexture, false);
  surface_.Set("uReceiveShadows", first.receiveShadows ? 1 : 0);
  const bool rim = ApplyRim(m);
  runInstances_.clear();
  for (std::size_t k = from; k < to; ++k) {
    GpuInstance g{};
    std::memcpy(g.model, ModelOf(draws[k].renderer->transform()).m, sizeof g.model);
    std::copy(kWhite, kWhite + 4, g.tint);
    runInstances_.push_back(g);
  }
  GpuMesh& gpu = resources_.Mesh(first.GetComponent<MeshFilter>()->mesh);
  gpu.SetInstances(runInstances_);
  gpu.DrawInstanced();
  if (rim) surface_.Set("uRim", 0.f, 0.f, 0.f, 0.f);
  ++stats_.drawCalls;
  stats_.instancedObjects += int(to - from);
}

void GlRenderer::DrawBillboards(BillboardBuilder& b, const Material& m, bool disc) {
  if (b.empty()) return;
  ApplyMaterial(m.kind() == ShaderKind::Lit ? ShaderKind::Unlit : m.kind(), m.color(), m.mainTexture, disc);
  surface_.Set("uReceiveShadows", 1);
  dynamicGeometry_->Upload(b.vertices(), b.indices());
  const Mat4 identity;
  dynamicGeometry_->Draw(identity.m, kWhite);
  ++stats_.drawCalls;
}

}  // namespace voxelle
