#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"

namespace voxelle {

float Slider::Clamp(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float old = value_;
  SetValueWithoutNotify(v);
  if (value_ != old) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  ShowValue();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::SetFromPointer(Vec2 screen) {
  const RectGeometry g = RectTransform::Resolve(gameObject());
  Vec2 local;
  if (!g.valid() || g.rect.width <= 0 || !g.ScreenToLocal(screen, local)) return;
  SetNormalizedValue((local.x - g.rect.x) / g.rect.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::ShowValue() {
  const float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0, f->anchorMin.y};
    f->anchorMax = {n, f->anchorMax.y};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {n, h->anchorMin.y};
    h->anchorMax = {n, h->anchorMax.y};
  }
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
}

}  // namespace voxelle
