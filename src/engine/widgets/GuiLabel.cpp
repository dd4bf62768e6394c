#include "engine/widgets/GuiLabel.h"

#include "engine/core/Runtime.h"

namespace voxelle {

namespace {

struct Pending {
  const Runtime* runtime = nullptr;
  long long frame = -1;
  std::vector<GuiLabelDraw> labels;
};

Pending& State() {
  static Pending p;
  return p;
}

// Labels belong to one frame of one runtime; anything older is dropped.
std::vector<GuiLabelDraw>& Current() {
  Pending& p = State();
  Runtime* rt = Runtime::HasCurrent() ? &Runtime::Current() : nullptr;
  const long long frame = rt ? rt->time().frameCount : -1;
  if (p.runtime != rt || p.frame != frame) {
    p.runtime = rt;
    p.frame = frame;
    p.labels.clear();
  }
  return p.labels;
}

}  // namespace

void GuiLabel::Draw(const Rect& topLeftRect, std::string text, const GuiStyle& style) {
  if (!Runtime::HasCurrent()) return;
  const float screenHeight = float(Runtime::Current().screen().height);
  const Rect r(topLeftRect.x, screenHeight - topLeftRect.y - topLeftRect.height, topLeftRect.width, topLeftRect.height);
  Current().push_back({r, std::move(text), style});
}

const std::vector<GuiLabelDraw>& GuiLabel::ThisFrame() { return Current(); }

}  // namespace voxelle
