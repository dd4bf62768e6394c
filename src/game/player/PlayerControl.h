#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RayHit.h"
#include "game/player/RollGeometry.h"
#include "game/player/SwipeGesture.h"

namespace voxelle {


// Turns a one-finger swipe into a roll of the player cube: the drag tips the
// cube over a bottom edge; released past 30° the roll completes, the cube
// falls onto what lies below and the turn ends.
class PlayerControl : public Behaviour {
  VOXELLE_COMPONENT(PlayerControl)
  using TurnPlayer = Multicast<RayHit>;
  using EventControl = Multicast<>;

  static TurnPlayer turnBegin;   // a gesture starts (with the downward probe)
  static TurnPlayer turnEnd;     // the roll has settled (with the fresh probe)
  static EventControl dieEvent;  // a fall begins above water or nothing
  static PlayerControl* Instance;

  float fallSpeed = 2.f;  // first fall step per frame = fallSpeed × frame time
  float gravity = 1.f;
  float cubeSize = 1.f;
  float height = 0.f;     // centre to ground when the last fall began
  float limitDrag = 80.f;
  float autoScrollSpeed = 200.f;
  float startDrag = 5.f;
  float dragDistance = 0.f;
  RayHit r1, r2, r3, r4, r5;  // +X, down, +Z, −Z, −X

  void Awake() override { Instance = this; }
  void OnDestroy() override;
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;
  void Update() override;

  void Init();
  void SetSwipe();
  // The swipe option's range (the options slider's); a hand-edited value outside it is clamped.
  static constexpr float kMinSwipe = 40.f, kMaxSwipe = 240.f;
  void SettingSwipeOnDevice();
  void InitRayCast();
  bool IsFalling() const { return _isFalling; }
  bool IsEndTurn() const { return _isEndTurn; }
  // Nothing of a roll under way: the gesture's roll is over, or the cube
  // stands flat and still (a level's start, before its first touch).
  bool IsIdle() const { return _isEndTurn || (!_isFalling && !_isFixAngle && _angle == 0); }
  bool IsDied() const { return _isDied; }
  void ExecuteWhenEndTurn(Delegate<> code);
  void Reset();
  void EventSaveMe();
  void AngleRenderer();

  // The pivot edge, rotation axis and blocking probe of each direction.
  static Vec3 Pivot(MoveDirection d, float size) { return RollGeometry::Pivot(d, size); }
  static Vec3 Axis(MoveDirection d) { return RollGeometry::Axis(d); }
  const RayHit& ProbeOf(MoveDirection d) const;
  MoveDirection _GetMoveDirection(Vec3 drag);

  float angle() const { return _angle; }
  MoveDirection moveDirection() const { return _moveDirection; }
  bool axisLockedToZ() const { return _lockX; }
  bool axisLockedToX() const { return _lockY; }

  Sequence FailMove(SceneObject* a, float t);

 private:
  void TouchHandler();
  void _SetRoll(MoveDirection direction, float angle);
  bool _MoveFollowDrag(MoveDirection direction, float angle);
  Sequence _ScrollSmooth(float target, float speed, bool fallMove);
  Sequence _WaitEndTurn(Delegate<> code);
  bool IsDie(const RayHit& hit);
  RayHit CastDown(Vec3 from, bool includeTriggers) const;
  Vec3 CameraRayOrigin(Vec3 screen) const;
  SceneObject* Body() const;
  void _OnShake() { _isWaitForResetHolding = true; }
  void _Release(Vec3 pos);
  // The drag has not yet named an axis and lies along a diagonal.
  bool _Undecided() const { return !_lockX && !_lockY && SwipeGesture::NearDiagonal(_direction); }
  // A finger resting this long ends the hold-to-repeat; a single frame
  // without movement is only a slow finger on a fast screen.
  static constexpr double kRestToStopRepeat = 0.25;
  // A repeat needs this share of a full roll's drag of fresh movement: the
  // last few pixels of the drag that made a roll are not a second roll.
  static constexpr float kRepeatShare = 0.5f;

  bool _isFalling = false;
  bool _isDied = false;
  bool _isFixAngle = false;
  bool _isEndTurn = false;
  bool _lockX = false;
  bool _lockY = false;
  Vec3 _initTouch;
  Vec3 _initPostion;
  Vec3 _direction;
  float _angle = 0;
  MoveDirection _moveDirection = MoveDirection::none;
  MoveDirection _moveDirectionPass = MoveDirection::up;
  Vec3 rotationRenderer;
  float _limitFlipAngle = 30.f;
  float _holdingDelayFactor = 0.f;
  float _angleCurrent = 0.f;
  int _frameLooped = 0;
  bool _isWaitForResetHolding = false;
  bool _subscribedShake = false;
  SwipeGesture _gesture;
  double _stillSince = -1;  // when the finger came to rest in hold-to-repeat; < 0 while it moves
};

}  // namespace voxelle
