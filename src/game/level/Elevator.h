#pragma once
#include <string>

#include "game/level/Mover.h"

namespace voxelle {

// A mover whose visible body moves to a generated "ELEVATOR" child, so it
// can bounce when the player lands. Turn-based elevators step every turn
// (on the turn-end message, at twice their speed); others only on a landing.
class Elevator : public Mover {
  VOXELLE_COMPONENT(Elevator)

  static constexpr const char* BODY_NAME = "ELEVATOR";
  bool isTurnBase = false;

  void Init() override;
  void EndTurnProcess(const std::string& message) override;
  virtual void On(float height);

  SceneObject* body() const;

 protected:
  Sequence Bounce(float amplitude);

 private:
  void MakeBody();
  float MaxFeedbackHeight = 3;
  float MinFeedbackHeight = 1;
};

}  // namespace voxelle
