/*
 * Moves an object along a straight line between two way points, driven by the turn messages
 * TurnTrigger sends. Start fixes the direction and the reset place, and each turn then either
 * starts a glide or jumps back to the first point. Reset and revive cancel a running glide and
 * place the object at once.
 */
#include "game/level/LoopMover.h"

#include "engine/core/StateStream.h"
#include "engine/core/Api.h"
#include "engine/core/CloneMap.h"
#include "engine/math/Mathf.h"
#include "game/core/GameKey.h"
#include "game/core/Swarm.h"
#include "game/core/TurnWork.h"
#include "game/core/TurnTrigger.h"

namespace voxelle {

// A clone's points must lead to the clone's own objects, not to those of its source.
void LoopMover::RemapReferences(const CloneMap& map) { map.RemapAll(points); }

void LoopMover::Start() {
  if (auto* t = GetComponent<TurnTrigger>())
    t->SetTriggerEndTurn(TurnTrigger::Notification::Bind(this, &LoopMover::EndTurnProcess));
  // Worked out once, so the points are expected to keep their places afterwards.
  if (!points.empty() && points.front() && points.back())
    _direction = (points.back()->transform().position() - points.front()->transform().position()).Normalized();
  _resetPoint = _pointSaveMe = transform().position();
}

void LoopMover::Move() {
  if (points.empty() || !points.front() || !points.back()) return;
  const Vec3 here = transform().position();
  const float step = boxSize / 3.f;
  // With boxSize 3 a step is 1. If the last point is 3 away, it glides at distances 3 and 2, and
  // at 1 it jumps to the first point.
  if (Vec3::Distance(here, points.back()->transform().position()) > step) {
    _target = here + _direction * step;
    StartCoroutine(SmoothMove(&gameObject(), _target, DeltaTime() * _speedFactor));
  } else {
    // The jump back is never animated.
    transform().SetPosition(points.front()->transform().position());
  }
}

Sequence LoopMover::SmoothMove(SceneObject* target, Vec3 destination, float maxStep) {
  Ref<SceneObject> obj(target);
  TurnWork work;
  while (obj && Vec3::Distance(obj->transform().position(), destination) >= 0.05f) {
    obj->transform().SetPosition(Mathf::MoveTowards(obj->transform().position(), destination, maxStep));
    co_await NextFrame{};
  }
}

void LoopMover::SaveTransform() { _pointSaveMe = transform().position(); }

void LoopMover::Reset() {
  StopAllCoroutines();  // a stopped glide gives its work back
  transform().SetPosition(_resetPoint);
}

// The flag and the count are ignored, because a loop's position alone tells where it is.
void LoopMover::SaveMe(bool, int, Vec3 point) {
  StopAllCoroutines();
  transform().SetPosition(point);
  _pointSaveMe = point;
}

void LoopMover::EndTurnProcess(const std::string& message) {
  if (message == GameKey::SAVE_TRANSFORM) SaveTransform();
  if (message == GameKey::TURN_BASE) Move();
  if (message == GameKey::RESET) Reset();
  if (message == GameKey::SAVE_ME) SaveMe(false, 0, _pointSaveMe);
}

// Its place is in the pose; the revive copy is bookkeeping.
void LoopMover::WriteState(StateWriter& w) const { w.Aside(_pointSaveMe); }
void LoopMover::ReadState(StateReader& r) { r.Aside(_pointSaveMe); }

}  // namespace voxelle
