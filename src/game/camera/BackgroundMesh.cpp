#include "game/camera/BackgroundMesh.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"

namespace voxelle {

void BackgroundMesh::Start() {
  if (_camera == nullptr) _camera = Camera::main();
}

void BackgroundMesh::SetMaterial(std::shared_ptr<Material> material) {
  mesh = std::make_shared<RenderMesh>("MyOwnObject");
  auto* filter = GetComponent<MeshFilter>();
  auto* renderer = GetComponent<MeshRenderer>();
  if (filter == nullptr || renderer == nullptr) {
    if (filter == nullptr) filter = gameObject().AddComponent<MeshFilter>();
    if (renderer == nullptr) renderer = gameObject().AddComponent<MeshRenderer>();
  }
  filter->mesh = mesh;
  render = renderer;
  // The backdrop neither throws nor takes shadows.
  render->castShadows = render->receiveShadows = false;
  render->SetSharedMaterial(std::move(material));
  Fit();
}

// Only the picture needs the backdrop kept in front of the camera.
void BackgroundMesh::LateUpdate() {
  if (Runtime::Current().seen()) Fit();
}

void BackgroundMesh::Fit() {
  if (_camera == nullptr || mesh == nullptr) return;
  const float depth = _camera->farClipPlane - 100.f;
  _frustumPoints = {_camera->ViewportToWorldPoint({0, 0, depth}), _camera->ViewportToWorldPoint({1, 0, depth}),
                    _camera->ViewportToWorldPoint({1, 1, depth}), _camera->ViewportToWorldPoint({0, 1, depth})};
  Vertex = {_frustumPoints[2], _frustumPoints[3], _frustumPoints[1], _frustumPoints[0]};
  Triangles = {0, 3, 1, 0, 2, 3};
  mesh->SetVertices({Vertex.begin(), Vertex.end()});
  mesh->SetTriangles({Triangles.begin(), Triangles.end()});
  mesh->SetUV({UV_MaterialDisplay.begin(), UV_MaterialDisplay.end()});
  mesh->RecalculateBounds();
}

void ColorBackground::Start() {
  auto* backdrop = FindObjectOfType<BackgroundMesh>();
  if (backdrop != nullptr && material != nullptr) backdrop->SetMaterial(material);
}

void ModifyMaterial::Start() {
  Log::Info("INIT");
  _mRenderer = GetComponent<MeshRenderer>();
  if (_mRenderer == nullptr) return;
  Material& m = _mRenderer->material();
  m.SetColor("_Color", Rgba::Black());
  const Rgba c = m.color();
  Log::Info(m.name() + ":" + "RGBA(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
            ", " + std::to_string(c.a) + ")");
}

}  // namespace voxelle
