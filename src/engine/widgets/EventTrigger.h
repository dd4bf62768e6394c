#pragma once
#include "engine/core/Multicast.h"
#include "engine/widgets/Selectable.h"

namespace voxelle {

// Passes the pointer's press, drag, release and click on its object to
// whoever listens, for elements that are not buttons (a rotation handle
// that starts turning on press, a strip dragged sideways).
class EventTrigger : public Selectable {
  VOXELLE_COMPONENT(EventTrigger)
 public:
  using PointerEvent = Multicast<const PointerEventData&>;
  PointerEvent onPointerDown, onDrag, onPointerUp, onPointerClick;

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override { onPointerClick.Raise(e); }
};

}  // namespace voxelle
