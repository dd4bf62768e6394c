#pragma once
#include "engine/core/Multicast.h"
#include "engine/widgets/Selectable.h"

namespace voxelle {

// An on/off switch: a click flips it; `graphic` (the check mark) is shown
// while it is on. onValueChanged hears every change of state, from a click
// or from SetIsOn.
class Toggle : public Selectable {
  VOXELLE_COMPONENT(Toggle)
 public:
  Ref<Graphic> checkmark;
  Multicast<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override { ShowState(); }
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowState();
  bool isOn_ = true;
};

}  // namespace voxelle
