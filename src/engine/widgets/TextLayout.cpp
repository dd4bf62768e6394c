#include "engine/widgets/TextLayout.h"

#include <algorithm>

#include "engine/widgets/Font.h"

namespace voxelle {

namespace {

constexpr float kSlack = 0.01f;  // measurements are sums of floats

struct LineRange {
  std::size_t begin, end;
};

float Measure(std::u32string_view text, std::size_t begin, std::size_t end, float size, const Font& font) {
  float w = 0;
  for (std::size_t i = begin; i < end; ++i) {
    w += font.Advance(text[i], size);
    if (i + 1 < end) w += font.Kerning(text[i], text[i + 1], size);
  }
  return w;
}

// Greedy wrapping of one paragraph (no line breaks inside). Spaces where a
// line breaks stay at the end of the earlier line.
void WrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, float maxWidth, float size,
                   const Font& font, std::vector<LineRange>& out) {
  const std::size_t before = out.size();
  std::size_t lineBegin = begin, lineEnd = begin, i = begin;
  for (;;) {
    std::size_t word = i;
    while (word < end && text[word] == U' ') ++word;
    if (word == end) break;
    std::size_t wordEnd = word;
    while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
    if (Measure(text, lineBegin, wordEnd, size, font) <= maxWidth + kSlack) {
      lineEnd = i = wordEnd;
    } else if (lineEnd > lineBegin) {
      out.push_back({lineBegin, lineEnd});
      lineBegin = lineEnd = i = word;
    } else {
      // A word wider than a whole line breaks between letters.
      std::size_t cut = word + 1;
      while (cut < wordEnd && Measure(text, lineBegin, cut + 1, size, font) <= maxWidth + kSlack) ++cut;
      out.push_back({lineBegin, cut});
      lineBegin = lineEnd = i = cut;
    }
  }
  if (lineEnd > lineBegin || out.size() == before) out.push_back({lineBegin, end});
}

}  // namespace

TextLayout TextLayout::Build(std::u32string_view text, const Rect& rect, const TextSettings& settings, const Font& font) {
  TextLayout out;
  const float size = settings.fontSize;
  out.fontSize = size;
  std::vector<LineRange> ranges;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != U'\n') continue;
    if (settings.wrap) WrapParagraph(text, start, i, rect.width, size, font, ranges);
    else ranges.push_back({start, i});
    start = i + 1;
  }
  const float lineHeight = font.LineHeight(size) * settings.lineSpacing;
  if (settings.truncateLines && lineHeight > 0) {
    const auto keep = std::size_t(std::max(0.f, (rect.height + kSlack) / lineHeight));
    if (ranges.size() > keep) ranges.resize(keep);
  }
  out.height = lineHeight * float(ranges.size());
  const float top = rect.y + rect.height - (rect.height - out.height) * (1 - VerticalFraction(settings.alignment));
  const float hx = HorizontalFraction(settings.alignment);
  for (std::size_t li = 0; li < ranges.size(); ++li) {
    auto [b, e] = ranges[li];
    while (e > b && text[e - 1] == U' ') --e;  // trailing spaces take no room
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    line.width = Measure(text, b, e, size, font);
    line.baseline = top - lineHeight * float(li) - font.Ascent(size);
    float x = rect.x + (rect.width - line.width) * hx;
    for (std::size_t i = b; i < e; ++i) {
      const float adv = font.Advance(text[i], size);
      out.glyphs.push_back({text[i], {x, line.baseline}, adv, i});
      x += adv + (i + 1 < e ? font.Kerning(text[i], text[i + 1], size) : 0);
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.width = std::max(out.width, line.width);
    out.lines.push_back(line);
  }
  out.fits = out.width <= rect.width + kSlack && out.height <= rect.height + kSlack;
  return out;
}

int TextLayout::BestFitSize(std::u32string_view text, const Rect& rect, TextSettings settings, int minSize, int maxSize,
                            const Font& font) {
  if (maxSize < minSize) maxSize = minSize;
  settings.truncateLines = false;
  int lo = minSize, hi = maxSize, best = minSize;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    settings.fontSize = float(mid);
    if (Build(text, rect, settings, font).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

Vec2 TextLayout::CaretPosition(std::size_t index, const Rect& rect, const Font& font) const {
  for (const PlacedGlyph& g : glyphs)
    if (g.source >= index) return g.pen;
  if (!glyphs.empty()) {
    const PlacedGlyph& last = glyphs.back();
    return {last.pen.x + last.advance, last.pen.y};
  }
  // Empty text: where an aligned first line would start.
  const float h = font.LineHeight(fontSize);
  const float top = rect.y + rect.height - (rect.height - h) * 0.5f;
  return {rect.x, top - font.Ascent(fontSize)};
}

}  // namespace voxelle
