#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"

namespace voxelle {

// Sits on every level object that takes part in turns and holds that
// object's turn-message handler.
class TurnTrigger : public Behaviour {
  VOXELLE_COMPONENT(TurnTrigger)
  using Notification = Delegate<const std::string&>;

  // Installs the level object's handler, replacing any earlier one.
  void SetTriggerEndTurn(Notification handler) { _endTurn = std::move(handler); }
  // Calls the installed handler, if any.
  void TriggerEndTurn(const std::string& message) {
    if (_endTurn) _endTurn(message);
  }
  bool HasHandler() const { return bool(_endTurn); }

  // A broadcast that still holds this trigger skips it from now on.
  void OnDestroy() override { _endTurn = Notification{}; }

  // A clone must install its own handler; the template's points at the template.
  TurnTrigger() = default;
  TurnTrigger(const TurnTrigger& o) : Behaviour(o) {}

 private:
  Notification _endTurn;
};

}  // namespace voxelle
