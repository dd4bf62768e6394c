#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Rgba.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/PointerEventData.h"

namespace voxelle {

// Base of the controls the pointer router talks to. It tints its target
// graphic (the graphic on its own object unless set) for the normal,
// pressed and disabled looks. The pressed look shows only while the finger
// that pressed it is over it: slid off, the control looks released (and a
// lift there does not click); slid back, it looks pressed again. A control
// that is not interactable still catches the pointer through its graphic;
// it just does nothing.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Rgba normalColor = Rgba::White();
  Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
  Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && isActiveAndEnabled() && !IsDestroyRequested(); }
  // Held down by the pointer and the pointer over it: the pressed look.
  bool isPressed() const { return pressed_ && pointerOver_; }
  // Held down by the pointer, wherever the pointer is now.
  bool isHeld() const { return pressed_; }
  Graphic* graphic() const;

  // Called by the pointer router.
  virtual void OnPointerDown(const PointerEventData& e);
  virtual void OnPointerUp(const PointerEventData& e);
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  // The held pointer left the control or came back over it.
  void SetPointerOver(bool over);
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  // The look for the current state; also applied every late tick.
  void RefreshTint();
  void LateUpdate() override { RefreshTint(); }
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  bool pressed_ = false;
  bool pointerOver_ = true;
};

}  // namespace voxelle
