#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

// A coin: taken by the player, brought back by a replay, and by a revive
// exactly when it was taken during the fatal turn.
class Coin : public Behaviour {
  VOXELLE_COMPONENT(Coin)

  void Start() override;
  void EndTurnProcess(const std::string& message);
  void SetActive(bool shown);
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

 private:
  bool active = true;  // was the coin present when the current turn began
};

}  // namespace voxelle
