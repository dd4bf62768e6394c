#include "game/ui/CardPop.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"

namespace voxelle {

float CardPop::ScaleAt(float t) {
  const float k = std::clamp(t / kSeconds, 0.f, 1.f) - 1;
  // An ease out that goes about 1% past the size before it settles.
  constexpr float kBack = 1.7f;
  const float eased = 1 + k * k * ((kBack + 1) * k + kBack);
  return kFrom + (1 - kFrom) * eased;
}

void CardPop::OnEnable() {
  elapsed_ = 0;
  Apply();
}

void CardPop::OnDisable() {
  elapsed_ = kSeconds;
  Apply();
}

void CardPop::Update() {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += DeltaTime();
  Apply();
}

void CardPop::Apply() {
  const float s = ScaleAt(elapsed_);
  transform().SetLocalScale({s, s, 1});
}

}  // namespace voxelle
