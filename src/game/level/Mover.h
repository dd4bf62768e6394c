#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class TurnTrigger;
class SceneObject;

// The travel axis of a platform, taken from its own orientation.
enum class Direction : int { Left = 0, Right = 1, Up = 2, Down = 3, Forward = 4, Back = 5, None = 6 };

// A platform that takes one step per player turn along its axis, runs out
// `countMove` steps, then walks back: a ping-pong. Each glide is turn work.
class Mover : public Behaviour {
  VOXELLE_COMPONENT(Mover)

  int _saveCountMove = 0;  // revive copies
  Vec3 _pointSaveMe;
  bool _isMovedSaveMe = false;

  Direction direction = Direction::None;  // level settings
  float boxSize = 3;                      // one step is boxSize / 3
  int countMove = 1;
  int speedMove = 100;  // glide: at most fixed step × speedMove per frame

  void Awake() override;
  void Start() override;

  virtual void Init();
  virtual void EndTurnProcess(const std::string& message);
  virtual void Move();

  Vec3 GetDirection() const;
  Vec3 StepVector() const { return GetDirection() * (boxSize / 3.f); }
  Sequence SmoothMove(SceneObject* target, Vec3 destination, float maxStep);
  void Reset();
  void SaveTransform();
  void SaveMe(bool isMoved, int count, Vec3 point);
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

  int countMoveNow() const { return _countMove; }
  bool isMoved() const { return _isMoved; }
  Vec3 logicalPosition() const { return _startPosition; }

 protected:
  float GlideStep() const;
  void StartGlide(float maxStep);
  int _countMove = 0;
  Vec3 _startPosition;
  Vec3 _resetPoint;
  bool _isMoved = false;

 private:
  void HandleTurn(const std::string& message) { EndTurnProcess(message); }
};

}  // namespace voxelle
