#pragma once
#include <string>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/TextAnchor.h"
#include "engine/widgets/TextLayout.h"

namespace voxelle {

class Font;

// A text widget: content, colour, size, alignment, wrapping and best fit.
// With bestFit on, the size is the largest in [resizeTextMinSize,
// resizeTextMaxSize] at which the whole text fits its rectangle, whatever
// fontSize says. Measured through the platform's font unless `font` is set.
class Text : public Graphic {
  VOXELLE_COMPONENT(Text)
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  int fontSize = 14;
  bool bestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;
  Font* font = nullptr;

  Font& usedFont() const;
  // The platform's font (the runtime's table of services), else fixed stand-in metrics.
  static Font& PlatformFont();
  // The size the text is drawn at, best fit applied.
  int resolvedFontSize() const;
  // Lines and characters in the object's own space.
  TextLayout Layout() const;

 private:
  TextSettings Settings(float size) const;
};

}  // namespace voxelle
