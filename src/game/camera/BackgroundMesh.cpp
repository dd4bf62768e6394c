/*
 * Keeps one textured quad stretched across the camera's view, behind the scene. SetMaterial makes
 * the mesh and attaches it, and Fit then places its corners from the camera's viewport, again in
 * each LateUpdate while the game is seen. ColorBackground supplies the material at its own Start,
 * which may come before the backdrop has found its camera.
 */
#include "game/camera/BackgroundMesh.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"

namespace voxelle {

void BackgroundMesh::Start() {
  // A camera set beforehand, or copied into a clone, is kept.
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
  // Without a camera or a mesh there is nothing to fit yet; a later LateUpdate catches up.
  if (_camera == nullptr || mesh == nullptr) return;
  // Stays short of the far plane so the quad is not clipped: a far plane at 1000 gives a depth of
  // 900.
  const float depth = _camera->farClipPlane - 100.f;
  _frustumPoints = {_camera->ViewportToWorldPoint({0, 0, depth}), _camera->ViewportToWorldPoint({1, 0, depth}),
                    _camera->ViewportToWorldPoint({1, 1, depth}), _camera->ViewportToWorldPoint({0, 1, depth})};
  // Order: top right, top left, bottom right, bottom left. UV_MaterialDisplay and Triangles index
  // the corners in this order, so the three change together.
  const std::array<Vec3, 4> corners{_frustumPoints[2], _frustumPoints[3], _frustumPoints[1], _frustumPoints[0]};
  // A still camera keeps the quad as it is: a changed mesh is sent to the
  // GPU again, and the sky's bands are rebuilt from it.
  const auto& now = mesh->vertices();
  if (now.size() == 4 && std::equal(corners.begin(), corners.end(), now.begin(), [](Vec3 a, Vec3 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
      }))
    return;
  Vertex = corners;
  // Both triangles share the diagonal from top right to bottom left and run clockwise as the
  // camera sees them.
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
