#include "engine/widgets/Selectable.h"

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"

namespace voxelle {

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  pointerOver_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::SetPointerOver(bool over) {
  if (pointerOver_ == over) return;
  pointerOver_ = over;
  RefreshTint();
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::RefreshTint() {
  Graphic* g = graphic();
  if (g == nullptr) return;
  if (!interactable) g->SetTint(disabledColor);
  else if (isPressed()) g->SetTint(pressedColor);
  else g->SetTint(normalColor);
}

void Selectable::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic); }

}  // namespace voxelle
