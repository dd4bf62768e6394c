#include "engine/widgets/Font.h"

#include "engine/widgets/FixedFontMetrics.h"

namespace voxelle {

Font& Font::StandIn() {
  static FixedFontMetrics standIn;
  return standIn;
}

}  // namespace voxelle
