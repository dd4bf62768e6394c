#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"

namespace voxelle {

// The in-game camera's gestures. The player's hold-to-repeat listens to its
// level-shake notifier; the gestures themselves arrive with the camera rig.
class CameraFollow : public Behaviour {
  VOXELLE_COMPONENT(CameraFollow)

  static CameraFollow* Instance;
  Notifier SharkNotifier;            // raised when the level shake plays
  Notifier HasNewLevelFOVNotifier;   // a new level framed itself
  float fieldOfView = 60.f;          // the view that frames the whole level

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  // A level shake was asked for (a switch moved a platform).
  void Shark() { SharkNotifier.Raise(); }
};

// The level rotation handle. While a rotation runs the cube takes no swipe.
class CameraRotation : public Behaviour {
  VOXELLE_COMPONENT(CameraRotation)
  static inline bool isRotation = false;
};

}  // namespace voxelle
