#pragma once
#include "engine/widgets/Font.h"

namespace voxelle {

// The headless stand-in font: every character is half the font size wide,
// a line is exactly the font size tall, and glyphs draw as solid boxes. Easy
// to reason about in tests, and enough to see a layout on screen.
class FixedFontMetrics : public Font {
 public:
  FixedFontMetrics();
  float Advance(char32_t c, float size) const override;
  float Ascent(float size) const override { return size * 0.8f; }
  float Descent(float size) const override { return size * 0.2f; }
  bool Glyph(char32_t c, int pixelSize, GlyphBox& out) override;
  std::shared_ptr<Texture2D> atlas() const override { return atlas_; }

 private:
  std::shared_ptr<Texture2D> atlas_;
};

}  // namespace voxelle
