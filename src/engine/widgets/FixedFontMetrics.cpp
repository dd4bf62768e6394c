#include "engine/widgets/FixedFontMetrics.h"

#include "engine/view/Texture2D.h"

namespace voxelle {

FixedFontMetrics::FixedFontMetrics() : atlas_(std::make_shared<Texture2D>(1, 1)) {}

float FixedFontMetrics::Advance(char32_t c, float size) const { return c == U'\n' ? 0 : size * 0.5f; }

bool FixedFontMetrics::Glyph(char32_t c, int pixelSize, GlyphBox& out) {
  if (c == U' ' || c == U'\t' || c == U'\n') return false;
  const float s = float(pixelSize);
  out.min = {s * 0.05f, 0};
  out.max = {s * 0.45f, s * 0.7f};
  out.uvMin = {0, 0};
  out.uvMax = {1, 1};
  return true;
}

}  // namespace voxelle
