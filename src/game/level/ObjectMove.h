#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "game/player/PlayerControl.h"

namespace voxelle {

class RectTransform;

// Floats an object back and forth along one of its own axes, for ever.
class ObjectMove : public Behaviour {
  VOXELLE_COMPONENT(ObjectMove)

  MoveDirection moveDirection = MoveDirection::up;
  float distance = 0.25f;
  float moveSpeed = 0.25f;

  void Start() override { posFirst = transform().position(); }
  void Update() override;
  void RefreshArchor() { posFirst = transform().position(); }
  Vec3 Axis() const;

 private:
  Vec3 posFirst;
  Vec3 target;
};

// Spins an object about its vertical axis, or rocks it to and fro.
class ObjectRotation : public Behaviour {
  VOXELLE_COMPONENT(ObjectRotation)

  float speed = 90.f;  // degrees per second
  bool loop = false;   // true: swing back and forth

  void Start() override;
  void Update() override;

 private:
  Transform* trans = nullptr;
  RectTransform* rectTrans = nullptr;  // set when the object is an interface element
};

// Removes a spawned effect after a delay.
class DestroyWithTime : public Behaviour {
  VOXELLE_COMPONENT(DestroyWithTime)

  float time = 5.f;

  void Start() override { StartCoroutine(Expire()); }

 private:
  Sequence Expire();
};

}  // namespace voxelle
