#include "engine/widgets/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/widgets/RectTransform.h"

namespace voxelle {

void HorizontalLayoutGroup::Arrange() {
  const RectGeometry g = RectTransform::Resolve(gameObject());
  if (!g.valid()) return;
  std::vector<RectTransform*> row;
  std::vector<Vec2> sizes;
  float total = 0;
  for (const auto& child : gameObject().children()) {
    if (!child->activeSelf() || child->IsDestroyRequested()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    const Vec2 s = rt->size();
    total += s.x;
    row.push_back(rt);
    sizes.push_back(s);
  }
  if (row.empty()) return;
  total += spacing * float(row.size() - 1);
  const Rect& r = g.rect;
  const float areaLeft = r.x + padding.left, areaBottom = r.y + padding.bottom;
  const float areaWidth = r.width - padding.left - padding.right;
  const float areaHeight = r.height - padding.top - padding.bottom;
  float x = areaLeft + (areaWidth - total) * HorizontalFraction(childAlignment);
  for (std::size_t i = 0; i < row.size(); ++i) {
    RectTransform& c = *row[i];
    const float w = sizes[i].x;
    const float h = childForceExpandHeight ? areaHeight : sizes[i].y;
    const float bottom = areaBottom + (areaHeight - h) * VerticalFraction(childAlignment);
    // Anchored at the group's bottom-left corner, so positions are plain offsets.
    c.anchorMin = c.anchorMax = {0, 0};
    c.sizeDelta = {w, h};
    c.SetAnchoredPosition(Vec2(x + c.pivot.x * w, bottom + c.pivot.y * h) - r.min());
    x += w + spacing;
  }
}

void HorizontalLayoutGroup::ArrangeAll(const Scene& scene) {
  for (HorizontalLayoutGroup* group : scene.FindObjectsOfType<HorizontalLayoutGroup>())
    if (group->isActiveAndEnabled()) group->Arrange();
}

}  // namespace voxelle
