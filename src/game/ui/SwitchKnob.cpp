#include "game/ui/SwitchKnob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/Toggle.h"

namespace voxelle {

float SwitchKnob::Goal() const {
  const SceneObject* track = gameObject().parent();
  const auto* toggle = track ? track->GetComponent<Toggle>() : nullptr;
  return toggle != nullptr && toggle->isOn() ? travel : -travel;
}

void SwitchKnob::OnEnable() {
  // A screen opens with its switches already where they belong.
  Vec3 p = transform().localPosition();
  p.x = Goal();
  transform().SetLocalPosition(p);
}

void SwitchKnob::LateUpdate() {
  Vec3 p = transform().localPosition();
  const float goal = Goal();
  if (p.x == goal) return;
  const float step = 2 * travel * DeltaTime() / kSlideSeconds;
  p.x = std::abs(goal - p.x) <= step ? goal : p.x + std::copysign(step, goal - p.x);
  transform().SetLocalPosition(p);
}

}  // namespace voxelle
