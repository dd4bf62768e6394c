#include "game/camera/CameraRotation.h"

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/RectTransform.h"
#include "game/camera/CameraController.h"

namespace voxelle {

CameraRotation::CameraRotation()
    : limitDrag(Runtime::HasCurrent() ? float(Runtime::Current().screen().width) : 540.f) {}

void CameraRotation::StartRotation(SceneObject* pointer) {
  if (isRotation) return;
  if (!_pointer && pointer != nullptr) {
    _pointer = pointer;
    _pointerAnchor = pointer->GetComponent<RectTransform>();
  }
  isRotation = true;
  if (CameraController::Instance) CameraController::Instance->ResetFOV();
  _rotationY = transform().eulerAngles().y;
  _initMouse = Runtime::Current().input().pointerPosition();
}

void CameraRotation::ButtonClick(int direction) {
  // The offset is measured from the yaw the button found; a stale start yaw
  // would first swing the view back to wherever the last drag began.
  if (!isRotation) _rotationY = transform().eulerAngles().y;
  _direction = direction;
  _isButton = true;
  isRotation = true;
}

void CameraRotation::Update() {
  if (!isRotation) return;
  _ControllPointer();
  const Input& in = Runtime::Current().input();
  if (in.pointerHeld()) {
    xMoved = _initMouse.x - in.pointerPosition().x;
    if (_isButton) {
      _offset += rotationSpeed * float(_direction);
      if (std::fabs(_offset - _currentOffset) > std::numeric_limits<float>::denorm_min()) _SetRotation(_offset);
    } else {
      _SetRotation(xMoved / limitDrag * 90.f);
    }
  }
  if (in.pointerReleased()) {
    isRotation = false;
    _isButton = false;
    _offset = 0;
  }
}

void CameraRotation::_SetRotation(float angle) {
  _currentOffset = angle;
  const Vec3 e = transform().eulerAngles();
  const float dt = Runtime::Current().time().deltaTime;
  smooth_y = Mathf::SmoothDampAngle(e.y, _rotationY + angle, velocity, dt * rotationSpeed, dt);
  transform().SetEulerAngles({e.x, smooth_y, e.z});
}

void CameraRotation::_ControllPointer() {
  if (!_pointerAnchor) return;
  const Vec2 p = _pointerAnchor->anchoredPosition();
  _pointerAnchor->SetAnchoredPosition({limit * (180.f - transform().eulerAngles().y) / 360.f, p.y});
}

}  // namespace voxelle
