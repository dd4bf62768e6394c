#pragma once
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/widgets/Rect.h"
#include "engine/widgets/TextAnchor.h"

namespace voxelle {

struct GuiStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 14;
  Rgba textColor = Rgba::White();
  bool wordWrap = false;
};

// A label drawn this frame, in screen pixels with the origin bottom-left.
struct GuiLabelDraw {
  Rect rect;
  std::string text;
  GuiStyle style;
};

// Immediate-mode labels: call Draw from Behaviour::OnGUI every frame the
// label should show; the window app draws them over every canvas at the end
// of that frame. Rectangles are given the immediate-mode way: in screen
// pixels from the TOP-left corner, y down, so (0, 0, w, h) is a strip along
// the top of the screen.
class GuiLabel {
 public:
  static void Draw(const Rect& topLeftRect, std::string text, const GuiStyle& style);
  // The labels drawn during the current frame (earlier frames' are gone).
  static const std::vector<GuiLabelDraw>& ThisFrame();
};

}  // namespace voxelle
