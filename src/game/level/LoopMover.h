#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class SceneObject;
class CloneMap;

// A one-way conveyor: each turn one step from the first way point toward
// the last, then a jump back to the first. Works in world coordinates.
class LoopMover : public Behaviour {
  VOXELLE_COMPONENT(LoopMover)

  Vec3 _pointSaveMe;                        // revive point (world)
  std::vector<Ref<SceneObject>> points;     // only the first and the last are used
  float boxSize = 3;

  void Start() override;
  void RemapReferences(const CloneMap& map) override;

  void EndTurnProcess(const std::string& message);
  void Move();
  Sequence SmoothMove(SceneObject* target, Vec3 destination, float maxStep);
  void SaveTransform();
  void Reset();
  void SaveMe(bool isMoved, int count, Vec3 point);
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

  Vec3 direction() const { return _direction; }

 private:
  Vec3 _direction;
  Vec3 _resetPoint;
  Vec3 _target;
  float _speedFactor = 25;
};

}  // namespace voxelle
