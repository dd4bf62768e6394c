#include "engine/widgets/UiHierarchy.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

namespace voxelle {

namespace {

void Visit(SceneObject& o, const UiHierarchy::Visitor& v) {
  if (!o.activeInHierarchy() || o.IsDestroyRequested()) return;
  if (v.graphic)
    for (Graphic* g : o.GetComponents<Graphic>())
      if (g->isActiveAndEnabled() && !g->IsDestroyRequested()) v.graphic(*g);
  for (const auto& child : o.children()) Visit(*child, v);
  if (v.afterChildren) v.afterChildren(o);
}

}  // namespace

std::vector<Canvas*> UiHierarchy::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && Canvas::RootOf(c->gameObject()) == c) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiHierarchy::Walk(const Scene& scene, const Visitor& visitor) {
  for (Canvas* c : RootCanvases(scene)) Visit(c->gameObject(), visitor);
}

std::vector<Graphic*> UiHierarchy::GraphicsInDrawOrder(const Scene& scene) {
  std::vector<Graphic*> out;
  Walk(scene, {[&out](Graphic& g) { out.push_back(&g); }, nullptr});
  return out;
}

}  // namespace voxelle
