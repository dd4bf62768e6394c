#pragma once
#include <memory>

#include "engine/math/Vec2.h"

namespace voxelle {

class Texture2D;

// Where one glyph's picture lies: the box in pixels relative to the pen on
// the baseline (y up), and the matching part of the atlas (uv (0,0) is the
// atlas's top-left pixel).
struct GlyphBox {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

// Font metrics and glyph pictures. Widgets measure text through the
// platform's font (Text::PlatformFont), so layout works the same with or
// without a renderer: headless runs use a stand-in with simple fixed
// metrics, the window a TrueType font. All sizes are in pixels at the given
// font size.
class Font {
 public:
  virtual ~Font() = default;
  virtual float Advance(char32_t c, float size) const = 0;
  virtual float Kerning(char32_t /*left*/, char32_t /*right*/, float /*size*/) const { return 0; }
  virtual float Ascent(float size) const = 0;   // above the baseline
  virtual float Descent(float size) const = 0;  // below the baseline, positive
  virtual float LineGap(float /*size*/) const { return 0; }
  float LineHeight(float size) const { return Ascent(size) + Descent(size) + LineGap(size); }

  // The glyph's picture at a whole pixel size; false when it has none (a
  // space). May add the glyph to the atlas.
  virtual bool Glyph(char32_t c, int pixelSize, GlyphBox& out) = 0;
  virtual std::shared_ptr<Texture2D> atlas() const = 0;

  // Fixed metrics, for text measured with no platform font at all.
  static Font& StandIn();
};

}  // namespace voxelle
