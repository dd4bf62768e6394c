#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Camera;
class Material;
class MeshRenderer;
class RenderMesh;

// The backdrop: one quad that fills the camera's view 100 units before its
// far plane, refitted after every frame's ticks so camera moves, turns and
// zooms keep it covering the whole view.
class BackgroundMesh : public Behaviour {
  VOXELLE_COMPONENT(BackgroundMesh)
 public:
  Camera* _camera = nullptr;
  static inline std::array<Vec3, 4> _frustumPoints{};
  std::array<Vec3, 4> Vertex{};
  std::array<Vec2, 4> UV_MaterialDisplay{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  std::array<int, 6> Triangles{};
  std::shared_ptr<RenderMesh> mesh;
  MeshRenderer* render = nullptr;

  void Start() override;
  void LateUpdate() override;
  void SetMaterial(std::shared_ptr<Material> material);
  void Fit();

  // A clone builds its own quad.
  BackgroundMesh() = default;
  BackgroundMesh(const BackgroundMesh& o) : Behaviour(o), _camera(o._camera) {}
};

// Hands its material to the scene's backdrop when the scene starts.
class ColorBackground : public Behaviour {
  VOXELLE_COMPONENT(ColorBackground)
 public:
  std::shared_ptr<Material> material;
  void Start() override;
};

// Paints its own renderer's material black when the scene starts.
class ModifyMaterial : public Behaviour {
  VOXELLE_COMPONENT(ModifyMaterial)
 public:
  MeshRenderer* _mRenderer = nullptr;
  void Start() override;
};

}  // namespace voxelle
