#include "engine/widgets/EventTrigger.h"

namespace voxelle {

void EventTrigger::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  onPointerDown.Raise(e);
}

void EventTrigger::OnPointerUp(const PointerEventData& e) {
  Selectable::OnPointerUp(e);
  onPointerUp.Raise(e);
}

}  // namespace voxelle
