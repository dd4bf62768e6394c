#pragma once

namespace voxelle {

// Where text (or a row of laid-out children) sits inside its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 left/lower, 0.5 centre, 1 right/upper.
constexpr float HorizontalFraction(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
constexpr float VerticalFraction(TextAnchor a) { return 1.f - float(int(a) / 3) * 0.5f; }

}  // namespace voxelle
