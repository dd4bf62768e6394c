#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/widgets/Rect.h"
#include "engine/widgets/TextAnchor.h"

namespace voxelle {

class Font;

struct TextSettings {
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;            // break lines that are wider than the rectangle
  bool truncateLines = false;  // drop the lines that fall below the rectangle
  float lineSpacing = 1;
};

// One placed character: its pen position on the baseline, in the space of
// the rectangle it was laid out in.
struct PlacedGlyph {
  char32_t c;
  Vec2 pen;
  float advance;
  std::size_t source;  // index of the code point in the laid-out text
};

struct TextLine {
  std::size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;
  float baseline = 0;
};

// Lines and character positions of a text in a rectangle: explicit line
// breaks, word wrap (a word wider than the line breaks between letters),
// alignment on both axes.
struct TextLayout {
  float fontSize = 0;
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // extent of all lines
  bool fits = true;             // every line fits the rectangle's width and height

  static TextLayout Build(std::u32string_view text, const Rect& rect, const TextSettings& settings, const Font& font);
  // The largest whole size in [minSize, maxSize] at which the text fits
  // (wrapping as settings say); minSize when even that does not fit.
  static int BestFitSize(std::u32string_view text, const Rect& rect, TextSettings settings, int minSize, int maxSize,
                         const Font& font);

  // Pen position in front of code point `index` (after the last one when
  // index is past the end), on the baseline; for a text caret.
  Vec2 CaretPosition(std::size_t index, const Rect& rect, const Font& font) const;
};

}  // namespace voxelle
