#include "engine/widgets/Button.h"

namespace voxelle {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace voxelle
