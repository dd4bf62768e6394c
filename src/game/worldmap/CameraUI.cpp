/*
 * Tells taps from drags on the world map. Update first checks for a released pointer over a level
 * button, then lets _TouchMoveMobile slide the parent, so a release is judged by the movement seen
 * in earlier frames. The two share notClick, which stays set from the first real movement until a
 * new touch begins off the UI.
 */
#include "game/worldmap/CameraUI.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "game/worldmap/LevelButton.h"

namespace voxelle {

void CameraUI::Start() { cameraUI = GetComponent<Camera>(); }

void CameraUI::Update() {
  Runtime& rt = Runtime::Current();
  const Input& in = rt.input();
  if (cameraUI) {
    const Vec2 at = in.pointerPosition();
    RayHit hit;
    if (rt.physics().Raycast(cameraUI->ScreenPointToRay({at.x, at.y, 0}), hit) && hit.collider &&
        in.pointerReleased() && !in.IsPointerOverUi())
      if (auto* button = hit.collider->gameObject().GetComponent<LevelButton>(); button && !notClick) button->OnClick();
  }
  if (Transform* parent = transform().parent()) _TouchMoveMobile(*parent, rt.time().deltaTime);
}

void CameraUI::_TouchMoveMobile(Transform& objectMove, float moveSpeed) {
  Runtime& rt = Runtime::Current();
  const Input& in = rt.input();
  if (in.touchCount() == 0) return;
  const Touch& t = in.GetTouch(0);
  if (t.fingerId != 0) return;
  if (t.phase == TouchPhase::Began && !in.IsPointerOverUi()) {
    // The goal is always measured from this starting position, not added up frame by frame, so
    // repeated frames can't make it drift.
    current_position = objectMove.position();
    _firstTouch = {t.position.x, t.position.y, 0};
    notClick = false;
  }
  // A resting finger still counts, so the parent can finish easing towards its goal.
  const bool go = t.phase == TouchPhase::Stationary || (t.phase == TouchPhase::Moved && !in.IsPointerOverUi());
  if (!go) return;
  const float dx = t.position.x - _firstTouch.x, dy = t.position.y - _firstTouch.y;
  // The fixed step keeps the drag ratio independent of frame rate: with a step of 0.02 it is 0.06
  // units per pixel, so a 100-pixel drag asks for 6 units.
  const float k = rt.time().fixedDeltaTime * 3.f;
  // Against the finger: dragging up moves the camera backward, right moves it left.
  const Vec3 goal = current_position - objectMove.forward() * (dy * k) - objectMove.right() * (dx * k);
  if (Vec3::Distance(objectMove.position(), goal) > kTapSlop) notClick = true;
  const float dt = rt.time().deltaTime;
  objectMove.SetPosition(Mathf::SmoothDamp(objectMove.position(), goal, cv, dt * moveSpeed, dt));
}

}  // namespace voxelle
