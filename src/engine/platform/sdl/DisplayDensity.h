#pragma once

namespace voxelle {

// Dots per inch as the game should use them. Many displays report none or
// nonsense; then a phone-like default stands in, so nothing divides by zero.
class DisplayDensity {
 public:
  static constexpr float kFallbackDpi = 160.f;
  static float Choose(bool reported, float dpi);
};

}  // namespace voxelle
