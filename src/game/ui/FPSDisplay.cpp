#include "game/ui/FPSDisplay.h"

#include <cstdio>

#include "engine/core/Api.h"
#include "engine/core/Runtime.h"

namespace voxelle {

void FPSDisplay::Awake() { Runtime::Current().time().targetFrameRate = 60; }

void FPSDisplay::Start() {
  w = Runtime::Current().screen().width;
  h = Runtime::Current().screen().height;
  style.alignment = TextAnchor::UpperLeft;
  style.textColor = Rgba::White();
  style.fontSize = h * 2 / 100;
  rect = Rect{0, 0, float(w), float(style.fontSize)};
}

void FPSDisplay::Update() { deltaTime += (DeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::Format(float ms, float rate) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", double(ms), double(rate));
  return buf;
}

void FPSDisplay::OnGUI() {
  msec = deltaTime * 1000.f;
  fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
  text = Format(msec, fps);
  GuiLabel::Draw(rect, text, style);
}

}  // namespace voxelle
