#pragma once
#include "engine/core/Multicast.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"

namespace voxelle {

// A value in [minValue, maxValue], left to right along the slider's own
// rectangle. Pressing or dragging sets the value under the pointer. The
// fill rectangle (if any) is stretched from the left to the value and the
// handle rectangle (if any) is anchored at it. onValueChanged hears every
// change, from the pointer or from SetValue.
class Slider : public Selectable {
  VOXELLE_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Multicast<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEnable() override { ShowValue(); }
  void RemapReferences(const CloneMap& map) override;

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vec2 screen);
  void ShowValue();
  float value_ = 0;
};

}  // namespace voxelle
