#include "game/ui/CustomScaleUI.h"

#include "engine/core/Runtime.h"
#include "engine/widgets/CanvasScaler.h"

namespace voxelle {

float CustomScaleUI::MatchFor(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  const float ratio = float(height) / float(width);
  if (ratio > 1.4f) return 0.1f;
  if (ratio < 1.f) return 1.f;
  return 0.f;
}

void CustomScaleUI::Apply() {
  auto* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr) return;
  const Screen& s = Runtime::Current().screen();
  scaler->matchWidthOrHeight = MatchFor(s.width, s.height);
  width_ = s.width;
  height_ = s.height;
}

void CustomScaleUI::Update() {
  const Screen& s = Runtime::Current().screen();
  if (s.width != width_ || s.height != height_) Apply();
}

}  // namespace voxelle
