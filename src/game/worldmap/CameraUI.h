#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Camera;

// The world-map camera: a one-finger drag slides the camera's parent across
// the map, and a short tap on a level button opens that level. A touch that
// moved the map by more than 0.2 units is never taken for a tap.
class CameraUI : public Behaviour {
  VOXELLE_COMPONENT(CameraUI)
 public:
  static constexpr float kTapSlop = 0.2f;

  Ref<Camera> cameraUI;
  bool notClick = false;

  void Start() override;
  void Update() override;

 private:
  void _TouchMoveMobile(Transform& objectMove, float moveSpeed);

  Vec3 _firstTouch;
  Vec3 current_position;
  Vec3 cv;
};

}  // namespace voxelle
