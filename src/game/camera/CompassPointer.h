#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace voxelle {

class CameraRotation;

// Keeps the compass pointer on the view's heading between rotations too: a
// new level turns the view back to yaw 180 (the strip's middle) without a
// rotation gesture, which is the only time CameraRotation moves the pointer.
class CompassPointer : public Behaviour {
  VOXELLE_COMPONENT(CompassPointer)
 public:
  Ref<CameraRotation> rotation;

  // The pointer's x on a strip of `limit` units for a full turn, yaw in degrees.
  static float XFor(float yaw, float limit);

  void LateUpdate() override;
};

}  // namespace voxelle
