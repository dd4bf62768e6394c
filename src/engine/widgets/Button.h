#pragma once
#include "engine/core/Multicast.h"
#include "engine/widgets/Selectable.h"

namespace voxelle {

// Raises onClick when a press that began on it is released over it.
class Button : public Selectable {
  VOXELLE_COMPONENT(Button)
 public:
  Notifier onClick;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace voxelle
