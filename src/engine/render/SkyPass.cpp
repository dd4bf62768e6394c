#include "engine/render/SkyPass.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ShaderSources.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

namespace voxelle {

bool SkyPass::Build(GlFlavour flavour, std::string& error) {
  return program_.Build(flavour, ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, error);
}

void SkyPass::Draw(const std::vector<MeshRenderer*>& skies, const Mat4& viewProj, GpuResources& resources) {
  if (skies.empty()) return;
  program_.Use();
  program_.Set("uViewProj", viewProj);
  program_.Set("uMainTex", 0);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  constexpr float kWhite[4] = {1, 1, 1, 1};
  for (MeshRenderer* r : skies) {
    const Material& m = *r->sharedMaterial();
    const Rgba c = m.color();
    program_.Set("uColor", c.r, c.g, c.b, c.a);
    program_.Set("uUseTexture", m.mainTexture ? 1 : 0);
    if (m.mainTexture) glBindTexture(GL_TEXTURE_2D, resources.Texture(m.mainTexture));
    const Transform& t = r->transform();
    const Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    resources.Mesh(r->GetComponent<MeshFilter>()->mesh).Draw(model.m, kWhite);
  }
  glDepthMask(GL_TRUE);
}

}  // namespace voxelle
