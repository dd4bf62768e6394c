#include "game/level/ITrigger.h"
#include "engine/core/SceneObject.h"

#include "game/core/GameKey.h"
#include "game/core/Swarm.h"

namespace voxelle {

void ITrigger::Active() {
  if (!IsTriggeredNotifier.Empty()) IsTriggeredNotifier.Raise();
  EndTurn(GameKey::SwitchMessage(gameObject().GetInstanceID()));
}

void ITrigger::EndTurn(const std::string& message) {
  if (Swarm* s = Swarm::Instance()) s->SendTurnMessage(message);
}

}  // namespace voxelle
