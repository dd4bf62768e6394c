#include "game/devtools/DemoBackdrop.h"

#include "engine/view/Camera.h"

namespace voxelle {

void DemoBackdrop::Fit() {
  if (!camera || !mesh) return;
  const float d = camera->farClipPlane - 100.f;
  const Vec3 bl = camera->ViewportToWorldPoint({0, 0, d}), br = camera->ViewportToWorldPoint({1, 0, d});
  const Vec3 tr = camera->ViewportToWorldPoint({1, 1, d}), tl = camera->ViewportToWorldPoint({0, 1, d});
  mesh->SetVertices({tr, tl, br, bl});
  mesh->SetTriangles({0, 3, 1, 0, 2, 3});
  // The picture's top row maps to the top of the view.
  mesh->SetUV({{1, 0}, {0, 0}, {1, 1}, {0, 1}});
  mesh->RecalculateBounds();
}

}  // namespace voxelle
