#include "engine/render/GpuResources.h"

#include "engine/view/RenderMesh.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

GpuResources::~GpuResources() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [key, p] : boxPictures_) glDeleteTextures(1, &p.id);
}

GLuint GpuResources::BoxPicture(const std::shared_ptr<RenderMesh>& mesh) {
  auto& e = boxPictures_[mesh.get()];
  if (e.id != 0 && e.source.lock() == mesh) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    return e.id;
  }
  if (e.id == 0) glGenTextures(1, &e.id);
  e.source = mesh;
  glBindTexture(GL_TEXTURE_2D, e.id);
  const BoxForm& box = *mesh->boxForm();
  // Float texels hold the colours exactly; they are only ever sampled nearest.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, box.width, box.height, 0, GL_RGBA, GL_FLOAT, box.texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return e.id;
}

GpuMesh& GpuResources::Mesh(const std::shared_ptr<RenderMesh>& mesh) {
  auto& e = meshes_[mesh.get()];
  // A new mesh may reuse a freed one's address: the weak pointer tells them apart.
  if (!e.gpu || e.source.lock() != mesh) {
    e.source = mesh;
    e.gpu = std::make_unique<GpuMesh>();
  }
  if (e.gpu->uploadedRevision != mesh->revision()) e.gpu->Upload(*mesh);
  return *e.gpu;
}

GLuint GpuResources::Texture(const std::shared_ptr<Texture2D>& texture) {
  auto& e = textures_[texture.get()];
  if (e.id == 0 || e.source.lock() != texture) {
    if (e.id == 0) glGenTextures(1, &e.id);
    e.source = texture;
    e.revision = 0;
  }
  glBindTexture(GL_TEXTURE_2D, e.id);
  if (e.revision != texture->revision()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    e.opaque = true;
    const auto& px = texture->pixels();
    for (std::size_t i = 3; i < px.size() && e.opaque; i += 4) e.opaque = px[i] == 255;
    texture->Uploaded();
    const GLint filter = texture->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.revision = texture->revision();
  }
  return e.id;
}

bool GpuResources::Opaque(const Texture2D* texture) const {
  const auto it = textures_.find(texture);
  return it != textures_.end() && it->second.opaque;
}

void GpuResources::Prune() {
  std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });
  for (auto it = boxPictures_.begin(); it != boxPictures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = boxPictures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace voxelle
