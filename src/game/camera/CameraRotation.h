#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class SceneObject;
class RectTransform;

// Turns the view about the vertical axis while the rotation handle is
// dragged or a rotation button is held, and slides the compass pointer to
// the current heading. Sits on the orbit pivot, so its yaw orbits the camera.
class CameraRotation : public Behaviour {
  VOXELLE_COMPONENT(CameraRotation)
 public:
  CameraRotation();

  // While true the cube takes no swipe and pinch zoom is off.
  static inline bool isRotation = false;

  float limitDrag;             // pixels of drag for a quarter turn: the screen width
  float rotationSpeed = 20.f;  // yaw smoothing factor; degrees per frame for buttons
  float limit = 1100.f;        // compass strip width for a full turn

  // Pointer-down on the rotation handle; `pointer` is the compass pointer.
  void StartRotation(SceneObject* pointer);
  // A rotation button held: direction multiplies `rotationSpeed`.
  void ButtonClick(int direction);

  void Update() override;

  float smooth_y = 0;
  float velocity = 0;
  float xMoved = 0;

 private:
  void _ControllPointer();
  void _SetRotation(float angle);

  bool _isButton = false;
  float _offset = 0;
  int _direction = 0;
  float _rotationY = 0;
  Vec2 _initMouse;
  Ref<SceneObject> _pointer;
  Ref<RectTransform> _pointerAnchor;
  float _currentOffset = 0;
};

}  // namespace voxelle
