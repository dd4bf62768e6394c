#include "game/ui/CustomScaleUI.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/widgets/CanvasScaler.h"

namespace voxelle {

float CustomScaleUI::MatchFor(int width, int height, Vec2 reference) {
  if (width <= 0 || height <= 0) return 0;
  const float ratio = float(height) / float(width);
  if (ratio > 1.4f) return 0.1f;
  if (ratio < 1.f) return 1.f;
  if (ratio >= kShortestByWidth || reference.x <= 0 || reference.y <= 0) return 0.f;
  // Scaled by width alone, a square window would leave the portrait layout
  // only 1080 units of height and its cards would run off the screen. Keep
  // the height a 3:4 window gets instead: the weight at which the canvas is
  // reference width x 4/3 tall (0.5 on a square window, 0 at 3:4).
  return std::log2(ratio / kShortestByWidth) / std::log2(ratio * reference.x / reference.y);
}

void CustomScaleUI::Apply() {
  auto* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr) return;
  const Screen& s = Runtime::Current().screen();
  scaler->matchWidthOrHeight = MatchFor(s.width, s.height, scaler->referenceResolution);
  width_ = s.width;
  height_ = s.height;
}

void CustomScaleUI::Update() {
  const Screen& s = Runtime::Current().screen();
  if (s.width != width_ || s.height != height_) Apply();
}

}  // namespace voxelle
