#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"

namespace voxelle {

// A switch the player presses by landing on it; it may demand a key item.
class ITrigger : public Behaviour {
  VOXELLE_COMPONENT(ITrigger)

  Notifier IsTriggeredNotifier;  // invoked first on every press
  std::string id;                // key item needed; empty: none

  // Broadcasts "TurnTrigger" + this switch object's instance number.
  void Active();
  void EndTurn(const std::string& message);
};

}  // namespace voxelle
