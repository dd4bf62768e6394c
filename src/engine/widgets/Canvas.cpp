#include "engine/widgets/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/CanvasScaler.h"

namespace voxelle {

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  const float s = scaler ? scaler->CurrentScaleFactor() : 1.f;
  return s > 1e-6f ? s : 1.f;
}

Vec2 Canvas::size() const {
  if (!Runtime::HasCurrent()) return {};
  const Screen& s = Runtime::Current().screen();
  return Vec2(float(s.width), float(s.height)) / scaleFactor();
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace voxelle
