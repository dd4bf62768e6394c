#include "engine/widgets/Font.h"

#include "engine/widgets/FixedFontMetrics.h"

namespace voxelle {

namespace {
Font* g_font = nullptr;

Font& StandIn() {
  static FixedFontMetrics standIn;
  return standIn;
}
}  // namespace

Font& Font::Current() { return g_font ? *g_font : StandIn(); }

void Font::SetCurrent(Font* font) { g_font = font; }

}  // namespace voxelle
