#pragma once
#include <map>
#include <memory>

#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"

namespace voxelle {

class RenderMesh;
class Texture2D;

// GPU copies of the meshes and pictures the scene uses, refreshed when the
// source's revision changes and dropped once the source is gone.
class GpuResources {
 public:
  GpuResources() = default;
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  GpuMesh& Mesh(const std::shared_ptr<RenderMesh>& mesh);
  GLuint Texture(const std::shared_ptr<Texture2D>& texture);
  // The picture of a mesh's box form (RenderMesh::boxForm), as floats.
  GLuint BoxPicture(const std::shared_ptr<RenderMesh>& mesh);
  // Every texel of the uploaded copy at full alpha (false for a picture never uploaded).
  bool Opaque(const Texture2D* texture) const;
  // Frees copies whose source no longer exists.
  void Prune();
  std::size_t meshCount() const { return meshes_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<RenderMesh> source;
    std::unique_ptr<GpuMesh> gpu;
  };
  struct TextureEntry {
    std::weak_ptr<Texture2D> source;
    GLuint id = 0;
    unsigned long long revision = 0;
    bool opaque = false;
  };
  std::map<const RenderMesh*, MeshEntry> meshes_;
  std::map<const Texture2D*, TextureEntry> textures_;
  struct PictureEntry {
    std::weak_ptr<RenderMesh> source;
    GLuint id = 0;
  };
  std::map<const RenderMesh*, PictureEntry> boxPictures_;
};

}  // namespace voxelle
