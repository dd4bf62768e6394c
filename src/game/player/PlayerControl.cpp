#include "game/player/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StateStream.h"

#include "engine/core/Api.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameKey.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerState.h"
#include "game/services/Debugger.h"
#include "game/ui/OptionUI.h"

namespace voxelle {

PlayerControl::TurnPlayer PlayerControl::turnBegin;
PlayerControl::TurnPlayer PlayerControl::turnEnd;
PlayerControl::EventControl PlayerControl::dieEvent;
PlayerControl* PlayerControl::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] {
  PlayerControl::turnBegin.Clear();
  PlayerControl::turnEnd.Clear();
  PlayerControl::dieEvent.Clear();
  PlayerControl::Instance = nullptr;
}};

Input& In() { return Runtime::Current().input(); }
Physics& Phys() { return Runtime::Current().physics(); }
}  // namespace

void PlayerControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayerControl::Init() {
  cubeSize = transform().localScale().x;
  SetSwipe();
  if (!_subscribedShake && CameraFollow::Instance) {
    CameraFollow::Instance->SharkNotifier += Delegate<>::Bind(this, &PlayerControl::_OnShake);
    _subscribedShake = true;
  }
}

void PlayerControl::SetSwipe() {
  // A lost preferences file keeps the defaults (a zero threshold would roll on
  // any touch); a limit at or below the start would divide the tip angle by zero.
  const float v = GamePrefs().GetFloat(OptionUI::KEY_SWIPE, 100.f);
  limitDrag = std::isfinite(v) ? std::clamp(v, kMinSwipe, kMaxSwipe) : 100.f;
}

void PlayerControl::SettingSwipeOnDevice() {
  const Screen& s = Runtime::Current().screen();
  const float dpi = s.dpi > 0 ? s.dpi : 160.f;
  const float w = float(s.width) / dpi, h = float(s.height) / dpi;
  const float d = std::sqrt(w * w + h * h);
  if (d <= 0) return;
  limitDrag *= 3.f / d;
  startDrag *= 3.f / d;
  if (Debugger* dbg = Debugger::Instance())
    dbg->ShowLog("Start: " + std::to_string(startDrag) + " Limit: " + std::to_string(limitDrag) +
                 " size: " + std::to_string(d));
}

const RayHit& PlayerControl::ProbeOf(MoveDirection d) const {
  static const RayHit kEmpty;
  switch (d) {
    case MoveDirection::up: return r4;
    case MoveDirection::down: return r3;
    case MoveDirection::left: return r1;
    case MoveDirection::right: return r5;
    default: return kEmpty;
  }
}

void PlayerControl::InitRayCast() {
  const Collider* box = GetComponent<Collider>();
  const float d = (box ? box->bounds().size().x : cubeSize) + 0.1f;
  const Vec3 c = transform().position();
  auto probe = [&](Vec3 dir, float length, bool keepTriggers) {
    RayHit hit;
    Phys().Raycast(c + dir * (d / 2), dir, length, hit, TriggerMode::Collide);
    if (!keepTriggers && hit.collider && hit.collider->isTrigger()) hit = RayHit{};
    return hit;
  };
  r1 = probe(Vec3::Right(), d, false);
  r2 = probe(Vec3::Down(), 1000.f, true);
  r3 = probe(Vec3::Forward(), d, false);
  r4 = probe(Vec3::Back(), d, false);
  r5 = probe(Vec3::Left(), d, false);
}

MoveDirection PlayerControl::_GetMoveDirection(Vec3 drag) {
  const float dx = drag.x, dz = drag.z;
  if (dx == 0 && dz == 0) return MoveDirection::none;
  // The first axis chosen in a gesture stays chosen until the next gesture.
  if (std::fabs(dz) >= std::fabs(dx) && !_lockY) _lockX = true;
  if (std::fabs(dz) < std::fabs(dx) && !_lockX) _lockY = true;
  if (_lockY) {
    if (_lockX) return MoveDirection::none;
    return dx < 0 ? MoveDirection::right : MoveDirection::left;
  }
  return dz < 0 ? MoveDirection::up : MoveDirection::down;
}

void PlayerControl::_SetRoll(MoveDirection direction, float angle) {
  Transform& t = transform();
  if (direction != _moveDirectionPass) {
    // Flatten first: the cube may be tipped about another edge.
    const Vec3 p = Pivot(_moveDirectionPass, cubeSize);
    const Vec3 flat = t.position() + t.rotation() * p - p;
    t.SetPositionAndRotation(flat, Quat::Identity());
    _moveDirectionPass = direction;
    angle = 0;
  }
  _moveDirection = direction;
  const Vec3 p = Pivot(direction, cubeSize);
  const Vec3 edge = t.position() + t.rotation() * p;  // the world point that stays fixed
  const Quat r = Quat::AngleAxis(std::fabs(angle), Axis(direction));
  t.SetPositionAndRotation(edge - r * p, r);
}

bool PlayerControl::_MoveFollowDrag(MoveDirection direction, float angle) {
  if (direction == MoveDirection::none || !r2.collider || ProbeOf(direction).collider) return false;
  _SetRoll(direction, angle);
  return true;
}

Vec3 PlayerControl::CameraRayOrigin(Vec3 screen) const {
  const Camera* cam = Camera::main();
  return cam ? cam->ScreenPointToRay(screen).origin : Vec3::Zero();
}

SceneObject* PlayerControl::Body() const {
  Transform* b = transform().GetChild(1);
  return b ? &b->gameObject() : nullptr;
}

void PlayerControl::Update() {
  if (CameraRotation::isRotation || _isFixAngle || _isFalling || PlayerState::isLockController ||
      GameManager::gameState != GameState::Playing)
    return;
  TouchHandler();
}

void PlayerControl::TouchHandler() {
  Input& in = In();
  if (in.touchCount() == 0) return;
  const Touch t = in.GetTouch(0);
  const Vec3 pos{t.position.x, t.position.y, 0};
  const float dt = DeltaTime();

  if (t.phase == TouchPhase::Ended && !_isFixAngle) _Release(pos);
  if (in.touchCount() > 1) return;

  if (t.phase == TouchPhase::Began) {
    if (in.IsPointerOverUi(t)) return;
    _initPostion = CameraRayOrigin(pos);
    _initTouch = pos;
    InitRayCast();
    turnBegin.Raise(r2);
    EventSaveMe();
    _isWaitForResetHolding = true;
    _gesture.Begin(t.position, GameTime().time);
  }
  if (t.fingerId != 0) return;

  if (!_isEndTurn) {
    const bool dragging = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
    if (_isWaitForResetHolding && !in.IsPointerOverUi(t) && dragging) {
      // Both ends through today's camera: the camera may still be gliding
      // after the last roll, and a drag is what the finger did on screen.
      _direction = CameraRayOrigin(pos) - CameraRayOrigin(_initTouch);
      dragDistance = Vec3::Distance(_initTouch, pos);
      _gesture.Sample(t.position, GameTime().time);
      if (dragDistance < startDrag || _Undecided()) {
        _angle = 0;
        _SetRoll(_moveDirectionPass, 0);
      } else {
        const MoveDirection dir = _GetMoveDirection(_direction);
        if (!ProbeOf(dir).collider)
          _angleCurrent = std::ceil((dragDistance - startDrag) * 90.f / (limitDrag - startDrag));
        if (!_isFixAngle) _angle = Mathf::MoveTowards(_angle, _angleCurrent, dt * autoScrollSpeed);
        if (std::fabs(_angle) >= 90) {
          _isWaitForResetHolding = false;
          _isEndTurn = true;
          _angle = 90;
          if (!_MoveFollowDrag(_GetMoveDirection(_direction), 90)) {
            _angle = 0;
            return;
          }
          StartCoroutine(FailMove(&gameObject(), dt * fallSpeed));
          // A repeat counts movement from where this roll completed, not the drag that made it.
          _initPostion = CameraRayOrigin(pos);
          _initTouch = pos;
          dragDistance = 0;
        }
        _MoveFollowDrag(_GetMoveDirection(_direction), _angle);
      }
    }
    if (!_isEndTurn) {
      _frameLooped += 1;
      return;
    }
  }

  // Hold-to-repeat: a finger kept moving after a completed roll rolls again.
  const int delayFrames = int(std::floor(dt * 50.f * _holdingDelayFactor));
  if (!_isWaitForResetHolding && _frameLooped > delayFrames && !in.IsPointerOverUi(t)) {
    if (t.phase == TouchPhase::Moved) {
      _stillSince = -1;
      if (dragDistance > std::max(startDrag * 0.5f, limitDrag * kRepeatShare)) {
        const MoveDirection dir = _GetMoveDirection(_direction);
        if (ProbeOf(dir).collider) return;
        _MoveFollowDrag(dir, 90);
        StartCoroutine(_ScrollSmooth(90, autoScrollSpeed, true));
        _initPostion = CameraRayOrigin(pos);
        _frameLooped = 0;
        dragDistance = 0;
        _initTouch = pos;
      } else {
        dragDistance = Vec3::Distance(_initTouch, pos);
      }
    }
    if (t.phase == TouchPhase::Stationary) {
      const double now = GameTime().time;
      if (_stillSince < 0) _stillSince = now;
      if (now - _stillSince >= kRestToStopRepeat) _isWaitForResetHolding = true;
    }
  }
  _frameLooped += 1;
}

// A release completes the roll the gesture asked for (drag length or flick speed), whatever the tilt.
void PlayerControl::_Release(Vec3 pos) {
  _isWaitForResetHolding = true;
  _frameLooped = 0;
  _stillSince = -1;
  const float asked = _angleCurrent;
  _angleCurrent = 0;
  if (_angle >= 90) return;
  bool complete = std::fabs(_angle) >= _limitFlipAngle || (!_isEndTurn && std::fabs(asked) >= _limitFlipAngle);
  if (!_isEndTurn && r2.collider) {
    // The lift may come in the frame the finger last moved.
    _direction = CameraRayOrigin(pos) - CameraRayOrigin(_initTouch);
    dragDistance = Vec3::Distance(_initTouch, pos);
    _gesture.Sample({pos.x, pos.y}, GameTime().time);
    const MoveDirection dir = dragDistance < startDrag || _Undecided() ? MoveDirection::none : _GetMoveDirection(_direction);
    if (dir != MoveDirection::none && !ProbeOf(dir).collider)
      complete = complete || SwipeGesture::Completes(std::ceil((dragDistance - startDrag) * 90.f / (limitDrag - startDrag)),
                                                     _limitFlipAngle, dragDistance, _gesture.Speed(GameTime().time),
                                                     startDrag, limitDrag);
  }
  StartCoroutine(_ScrollSmooth(complete ? 90.f : 0.f, autoScrollSpeed, complete));
}

Sequence PlayerControl::_ScrollSmooth(float target, float speed, bool fallMove) {
  if (target == 0) fallMove = false;
  while (_angle != target) {
    _isFixAngle = true;
    _angle = Mathf::MoveTowards(_angle, target, DeltaTime() * speed);
    _MoveFollowDrag(_GetMoveDirection(_direction), _angle);
    co_await NextFrame{};
  }
  // Against a wall the cube ends at the target on the edge it was last tipped over.
  if (ProbeOf(_GetMoveDirection(_direction)).collider) _SetRoll(_moveDirection, target);
  _isEndTurn = true;
  _isFixAngle = false;
  if (fallMove) StartCoroutine(FailMove(&gameObject(), DeltaTime() * fallSpeed));
}

RayHit PlayerControl::CastDown(Vec3 from, bool includeTriggers) const {
  RayHit hit;
  Phys().Raycast(from, Vec3::Down(), 1000.f, hit, includeTriggers ? TriggerMode::Collide : TriggerMode::Ignore);
  return hit;
}

bool PlayerControl::IsDie(const RayHit& hit) {
  if (!hit.collider) return true;
  if (hit.collider->isTrigger() && hit.collider->CompareTag(GameKey::WATER_TAG)) {
    _isDied = true;
    return true;
  }
  return false;
}

Sequence PlayerControl::FailMove(SceneObject* a, float t) {
  float countTime = 0;
  AngleRenderer();
  if (!_isFalling) {
    RayHit hit = CastDown(a->transform().position(), true);
    if (IsDie(hit)) dieEvent.Raise();
    height = Vec3::Distance(a->transform().position(), hit.point);
    _isFalling = true;
    Vec3 target;
    do {
      countTime += DeltaTime();
      t += 0.5f * countTime * (countTime * gravity);
      co_await NextFrame{};
      const Vec3 p = a->transform().position();
      hit = CastDown(p, true);
      if (hit.collider && !hit.collider->isTrigger()) {
        // From now on the cube rides what it landed on.
        if (SceneObject* ground = hit.gameObject(); ground && ground != a->parent()) a->SetParent(ground);
        target = {p.x, hit.point.y + cubeSize * 0.5f, p.z};
      } else {
        target = {p.x, p.y - 2.f, p.z};
      }
      a->transform().SetPosition(Mathf::MoveTowards(p, target, t));
    } while (Vec3::Distance(a->transform().position(), target) >= 0.05f);
    InitRayCast();
    turnEnd.Raise(r2);
    _isFalling = false;
  }
  a->transform().SetRotation(Quat::Identity());
  _angle = 0;
  if (SceneObject* body = Body()) body->transform().SetEulerAngles(rotationRenderer);
}

void PlayerControl::AngleRenderer() {
  if (SceneObject* body = Body()) rotationRenderer = body->transform().eulerAngles();
}

Sequence PlayerControl::_WaitEndTurn(Delegate<> code) {
  while (true) {
    if (_isEndTurn) {
      _isWaitForResetHolding = true;
      code();
      co_return;
    }
    co_await NextFrame{};
  }
}

void PlayerControl::ExecuteWhenEndTurn(Delegate<> code) { StartCoroutine(_WaitEndTurn(std::move(code))); }

void PlayerControl::Reset() {
  if (SceneObject* body = Body()) body->SetActive(true);
  StopAllCoroutines();
  _isFalling = false;
  gameObject().SetParent(nullptr);
  _angle = 0;
  _isFixAngle = false;
  _isEndTurn = false;
  _isDied = false;
}

void PlayerControl::EventSaveMe() {
  _angle = 0;
  dragDistance = 0;
  _isEndTurn = false;
  _lockX = false;
  _lockY = false;
  _isWaitForResetHolding = false;
}

// Nothing here changes the next roll; it is kept so a restored cube stands as it stood.
void PlayerControl::WriteState(StateWriter& w) const {
  w.Aside(_moveDirection);
  w.Aside(_moveDirectionPass);
  w.Aside(rotationRenderer);
  w.Aside(_angle);
  w.Aside(_angleCurrent);
  w.Aside(dragDistance);
  w.Aside(height);
  w.Aside(_frameLooped);
  w.Aside(std::uint8_t(_isFalling | _isDied << 1 | _isFixAngle << 2 | _isEndTurn << 3 | _lockX << 4 | _lockY << 5 |
                       _isWaitForResetHolding << 6));
}

void PlayerControl::ReadState(StateReader& r) {
  r.Aside(_moveDirection);
  r.Aside(_moveDirectionPass);
  r.Aside(rotationRenderer);
  r.Aside(_angle);
  r.Aside(_angleCurrent);
  r.Aside(dragDistance);
  r.Aside(height);
  r.Aside(_frameLooped);
  std::uint8_t flags = 0;
  r.Aside(flags);
  _isFalling = flags & 1;
  _isDied = flags & 2;
  _isFixAngle = flags & 4;
  _isEndTurn = flags & 8;
  _lockX = flags & 16;
  _lockY = flags & 32;
  _isWaitForResetHolding = flags & 64;
}

}  // namespace voxelle
