/*
 * Steps a platform out and back along one axis, one step per turn message. The logical place,
 * `_startPosition`, changes at once in Move, and a coroutine then glides the transform toward it
 * over several frames. Saving, reviving and the next step work from the logical place, so they
 * don't depend on how far a glide has got.
 */
#include "game/level/Mover.h"

#include "engine/core/StateStream.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "game/core/GameKey.h"
#include "game/core/Swarm.h"
#include "game/core/TurnWork.h"
#include "game/core/TurnTrigger.h"
#include "game/player/PlayerState.h"

namespace voxelle {

void Mover::Awake() { _resetPoint = transform().localPosition(); }

void Mover::Start() {
  if (auto* t = GetComponent<TurnTrigger>())
    t->SetTriggerEndTurn(TurnTrigger::Notification::Bind(this, &Mover::HandleTurn));
  Init();
}

void Mover::Init() { _startPosition = _pointSaveMe = transform().localPosition(); }

// Left, Right, Forward and Back give the transform's opposite axis, while Up and Down match it.
// None gives zero, so the platform counts its steps without moving.
Vec3 Mover::GetDirection() const {
  const Transform& t = transform();
  switch (direction) {
    case Direction::Left: return t.right();
    case Direction::Right: return -t.right();
    case Direction::Up: return t.up();
    case Direction::Down: return -t.up();
    case Direction::Forward: return -t.forward();
    case Direction::Back: return t.forward();
    default: return Vec3::Zero();
  }
}

float Mover::GlideStep() const { return GameTime().fixedDeltaTime * float(speedMove); }

void Mover::StartGlide(float maxStep) {
  // The old glide goes first, or two would pull the transform toward different places.
  StopAllCoroutines();
  StartCoroutine(SmoothMove(&gameObject(), _startPosition, maxStep));
}

// With countMove 2, the count runs 1, 2, 1, 0 over four turns and then starts again. The turn that
// finds the way out used up already takes the first step back, so no turn is spent waiting at the
// far end.
void Mover::Move() {
  bool walkBack = _isMoved;
  if (!_isMoved) {
    if (_countMove < countMove) {
      _countMove += 1;
      _startPosition += StepVector();
    } else {
      _isMoved = true;
      walkBack = true;
    }
  }
  if (walkBack) {
    // Reached with a count of 0 when countMove is 0: the flag is cleared again and the platform
    // stays put.
    if (_countMove <= 0) {
      _isMoved = false;
    } else {
      _countMove -= 1;
      _startPosition -= StepVector();
      if (_countMove <= 0) _isMoved = false;
    }
  }
  StartGlide(GlideStep());
}

Sequence Mover::SmoothMove(SceneObject* target, Vec3 destination, float maxStep) {
  Ref<SceneObject> obj(target);
  TurnWork work;
  while (obj && Vec3::Distance(obj->transform().localPosition(), destination) > 0.05f) {
    // Set on every frame of the glide, so the lock holds even if it is cleared between frames.
    PlayerState::isLockController = true;
    obj->transform().SetLocalPosition(Mathf::MoveTowards(obj->transform().localPosition(), destination, maxStep));
    co_await NextFrame{};
  }
}

void Mover::Reset() {
  _isMoved = false;
  _countMove = 0;
  _startPosition = _resetPoint;
  StopAllCoroutines();  // a stopped glide gives its work back
  // Unlike SaveMe, a reset glides home. It must start after the stop above, which would otherwise
  // end it too.
  StartCoroutine(SmoothMove(&gameObject(), _resetPoint, GlideStep()));
}

void Mover::SaveTransform() {
  _saveCountMove = _countMove;
  _isMovedSaveMe = _isMoved;
  // The logical place is saved, so a save during a glide records where the platform is heading.
  _pointSaveMe = _startPosition;
}

void Mover::SaveMe(bool isMoved, int count, Vec3 point) {
  _isMoved = isMoved;
  _countMove = count;
  _startPosition = point;
  // A glide left running would drag the platform away from the restored point.
  StopAllCoroutines();
  transform().SetLocalPosition(point);
  _isMovedSaveMe = isMoved;
  _saveCountMove = count;
  _pointSaveMe = point;
}

void Mover::EndTurnProcess(const std::string& message) {
  if (message == GameKey::SAVE_TRANSFORM) SaveTransform();
  if (message == GameKey::TURN_BASE) Move();
  if (message == GameKey::RESET) Reset();
  if (message == GameKey::SAVE_ME) SaveMe(_isMovedSaveMe, _saveCountMove, _pointSaveMe);
}

// The step count, the direction of travel and the logical place decide the
// next moves; the revive copies only matter after a loss.
void Mover::WriteState(StateWriter& w) const {
  w.Put(_countMove);
  w.Put(_isMoved);
  w.Put(_startPosition);
  w.Aside(_saveCountMove);
  w.Aside(_isMovedSaveMe);
  w.Aside(_pointSaveMe);
}

void Mover::ReadState(StateReader& r) {
  // The order must match WriteState call for call; a field added to one belongs at the same place
  // in the other.
  r.Get(_countMove);
  r.Get(_isMoved);
  r.Get(_startPosition);
  r.Aside(_saveCountMove);
  r.Aside(_isMovedSaveMe);
  r.Aside(_pointSaveMe);
}

}  // namespace voxelle
