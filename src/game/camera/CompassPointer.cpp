#include "game/camera/CompassPointer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/widgets/RectTransform.h"
#include "game/camera/CameraRotation.h"

namespace voxelle {

float CompassPointer::XFor(float yaw, float limit) {
  float y = std::fmod(yaw, 360.f);
  if (y < 0) y += 360.f;
  return limit * (180.f - y) / 360.f;
}

void CompassPointer::LateUpdate() {
  if (!rotation) return;
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const Vec2 p = rt->anchoredPosition();
  rt->SetAnchoredPosition({XFor(rotation->transform().eulerAngles().y, rotation->limit), p.y});
}

}  // namespace voxelle
