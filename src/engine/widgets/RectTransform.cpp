#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/widgets/Canvas.h"

namespace voxelle {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Placement {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
};

Placement PlacementOf(const SceneObject& o) {
  Placement p;
  if (const auto* rt = o.GetComponent<RectTransform>()) {
    p.anchorMin = rt->anchorMin;
    p.anchorMax = rt->anchorMax;
    p.pivot = rt->pivot;
    p.sizeDelta = rt->sizeDelta;
  }
  return p;
}

RectGeometry ChildOf(const RectGeometry& parent, const SceneObject& o) {
  const Placement p = PlacementOf(o);
  const Rect& pr = parent.rect;
  const Vec2 aMin = pr.min() + Mul(p.anchorMin, pr.size());
  const Vec2 aMax = pr.min() + Mul(p.anchorMax, pr.size());
  const Vec2 size = (aMax - aMin) + p.sizeDelta;
  const Vec2 reference = aMin + Mul(aMax - aMin, p.pivot);
  const Transform& t = o.transform();
  const Vec3 lp = t.localPosition();
  const Vec3 s = t.localScale();
  const Vec3 ex = t.localRotation() * Vec3(s.x, 0, 0);
  const Vec3 ey = t.localRotation() * Vec3(0, s.y, 0);
  const Affine2 local = Affine2::FromAxes({ex.x, ex.y}, {ey.x, ey.y}, reference + Vec2(lp.x, lp.y));
  RectGeometry g;
  g.canvas = parent.canvas;
  g.rect = Rect(-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y);
  g.toScreen = parent.toScreen * local;
  return g;
}

}  // namespace

std::array<Vec2, 4> RectGeometry::ScreenCorners() const {
  const Vec2 lo = rect.min(), hi = rect.max();
  return {toScreen.Apply(lo), toScreen.Apply({lo.x, hi.y}), toScreen.Apply(hi), toScreen.Apply({hi.x, lo.y})};
}

bool RectGeometry::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Affine2 inv;
  if (!toScreen.Invert(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectGeometry::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return valid() && ScreenToLocal(screen, local) && rect.Contains(local);
}

float RectGeometry::PixelsPerUnit() const { return std::sqrt(std::fabs(toScreen.Determinant())); }

Vec2 RectTransform::anchoredPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Vec3 old = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::SetStretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2 * inset, -2 * inset};
  SetAnchoredPosition({});
}

void RectTransform::SetSize(Vec2 size) {
  const SceneObject* parent = gameObject().parent();
  Vec2 parentSize{};
  if (parent != nullptr) parentSize = Resolve(*parent).rect.size();
  sizeDelta = size - Mul(anchorMax - anchorMin, parentSize);
}

RectGeometry RectTransform::Resolve(const SceneObject& object) {
  Canvas* canvas = Canvas::RootOf(object);
  if (canvas == nullptr) return {};
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o != &canvas->gameObject(); o = o->parent()) chain.push_back(o);
  const float s = canvas->scaleFactor();
  const Vec2 size = canvas->size();
  RectGeometry g;
  g.canvas = canvas;
  g.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
  g.toScreen = Affine2::Translate(size * (0.5f * s)) * Affine2::Scale({s, s});
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) g = ChildOf(g, **it);
  return g;
}

}  // namespace voxelle
