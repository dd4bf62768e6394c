#include "engine/widgets/Text.h"

#include "engine/core/Runtime.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Utf8.h"

namespace voxelle {

Font& Text::PlatformFont() {
  Font* installed = Runtime::HasCurrent() ? Runtime::Current().platform().font : nullptr;
  return installed ? *installed : Font::StandIn();
}

Font& Text::usedFont() const { return font ? *font : PlatformFont(); }

TextSettings Text::Settings(float size) const {
  TextSettings s;
  s.fontSize = size;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  s.truncateLines = verticalOverflow == VerticalOverflow::Truncate;
  s.lineSpacing = lineSpacing;
  return s;
}

int Text::resolvedFontSize() const {
  if (!bestFit) return fontSize;
  return TextLayout::BestFitSize(Utf8::Decode(text), geometry().rect, Settings(float(fontSize)), resizeTextMinSize,
                                 resizeTextMaxSize, usedFont());
}

TextLayout Text::Layout() const {
  const std::u32string chars = Utf8::Decode(text);
  const Rect rect = geometry().rect;
  int size = fontSize;
  if (bestFit) size = TextLayout::BestFitSize(chars, rect, Settings(float(fontSize)), resizeTextMinSize, resizeTextMaxSize, usedFont());
  return TextLayout::Build(chars, rect, Settings(float(size)), usedFont());
}

}  // namespace voxelle
