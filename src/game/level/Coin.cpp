#include "game/level/Coin.h"
#include "engine/core/StateStream.h"
#include "engine/core/SceneObject.h"

#include "game/core/GameKey.h"
#include "game/core/TurnTrigger.h"

namespace voxelle {

void Coin::Start() {
  if (auto* t = GetComponent<TurnTrigger>())
    t->SetTriggerEndTurn(TurnTrigger::Notification::Bind(this, &Coin::EndTurnProcess));
}

void Coin::SetActive(bool shown) { gameObject().SetActive(shown); }

void Coin::EndTurnProcess(const std::string& message) {
  if (message == GameKey::SAVE_TRANSFORM) active = gameObject().activeSelf();
  if (message == GameKey::RESET) SetActive(true);
  if (message == GameKey::SAVE_ME) SetActive(active);
}

// Taken or not is the object's active flag; this is the revive copy.
void Coin::WriteState(StateWriter& w) const { w.Aside(active); }
void Coin::ReadState(StateReader& r) { r.Aside(active); }

}  // namespace voxelle
