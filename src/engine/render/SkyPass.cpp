#include "engine/render/SkyPass.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyRamp.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

bool SkyPass::Build(GlFlavour flavour, std::string& error) {
  bands_ = std::make_unique<GpuMesh>();
  return pictured_.Build(flavour, ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, error) &&
         plain_.Build(flavour, ShaderSources::kSkyVertex, ShaderSources::kSkyPlainFragment, error);
}

bool SkyPass::Banded(const std::shared_ptr<RenderMesh>& mesh, const std::shared_ptr<Texture2D>& picture) {
  const BandsOf of{mesh.get(), mesh->revision(), picture.get(), picture->revision()};
  if (of == bandsOf_) return bandsUp_;
  // Both kept alive while they are the key, so a new pair at the same
  // addresses cannot pass for them.
  keptMesh_ = mesh;
  keptPicture_ = picture;
  bandsOf_ = of;
  bandsUp_ = SkyRamp::Build(*mesh, *picture, bandVertices_, bandIndices_);
  if (bandsUp_) bands_->Upload(bandVertices_, bandIndices_);
  return bandsUp_;
}

void SkyPass::Draw(const std::vector<MeshRenderer*>& skies, const Mat4& viewProj, GpuResources& resources) {
  if (skies.empty()) return;
  for (ShaderProgram* p : {&pictured_, &plain_}) {
    p->Use();
    p->Set("uViewProj", viewProj);
  }
  pictured_.Use();
  pictured_.Set("uMainTex", 0);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  constexpr float kWhite[4] = {1, 1, 1, 1};
  for (MeshRenderer* r : skies) {
    const Material& m = *r->sharedMaterial();
    const Rgba c = m.color();
    const auto& mesh = r->GetComponent<MeshFilter>()->mesh;
    const bool banded = m.mainTexture && Banded(mesh, m.mainTexture);
    ShaderProgram& program = m.mainTexture && !banded ? pictured_ : plain_;
    program.Use();
    program.Set("uColor", c.r, c.g, c.b, c.a);
    if (&program == &pictured_) glBindTexture(GL_TEXTURE_2D, resources.Texture(m.mainTexture));
    const Transform& t = r->transform();
    const Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    if (banded) {
      bands_->Draw(model.m, kWhite);
    } else {
      resources.Mesh(mesh).Draw(model.m, kWhite);
    }
  }
  glDepthMask(GL_TRUE);
}

}  // namespace voxelle
