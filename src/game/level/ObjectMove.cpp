#include "game/level/ObjectMove.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/RectTransform.h"

namespace voxelle {

namespace {
bool Same(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 9.999999e-11f; }
}  // namespace

Vec3 ObjectMove::Axis() const {
  const Transform& t = transform();
  switch (moveDirection) {
    case MoveDirection::up: return t.up();
    case MoveDirection::down: return -t.up();
    case MoveDirection::left: return -t.right();
    case MoveDirection::right: return t.right();
    default: return Vec3::Zero();
  }
}

void ObjectMove::Update() {
  const Vec3 end = posFirst + Axis() * distance;
  const Vec3 here = transform().position();
  if (Same(here, end)) target = posFirst;
  if (Same(here, posFirst)) target = end;
  transform().SetPosition(Mathf::MoveTowards(here, target, DeltaTime() * moveSpeed));
}

void ObjectRotation::Start() {
  trans = &transform();
  rectTrans = GetComponent<RectTransform>();
}

void ObjectRotation::Update() {
  if (trans == nullptr) return;
  // A widget's rotation lives on its object's transform; its rectangle leads there.
  Transform& t = loop && rectTrans ? rectTrans->transform() : *trans;
  const float rate = loop ? speed * DeltaTime() * std::sin(float(GameTime().time)) : speed * DeltaTime();
  // Turning about the parent's up first is adding to the yaw of the
  // (yaw, pitch, roll) angles, without going through the angles and back.
  t.SetLocalRotation(Quat::AngleAxis(rate, Vec3::Up()) * t.localRotation());
}

Sequence DestroyWithTime::Expire() {
  co_await WaitSeconds{time};
  Destroy(&gameObject());
}

}  // namespace voxelle
