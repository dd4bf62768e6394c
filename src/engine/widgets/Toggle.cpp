#include "engine/widgets/Toggle.h"

#include "engine/core/CloneMap.h"

namespace voxelle {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = checkmark.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(checkmark);
}

}  // namespace voxelle
