#include "game/level/Item.h"

#include "engine/core/StateStream.h"
#include "engine/core/Api.h"
#include "engine/physics/Collider.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GameKey.h"
#include "game/core/TurnTrigger.h"
#include "game/level/Inventory.h"

namespace voxelle {

void Item::Start() {
  if (auto* t = GetComponent<TurnTrigger>())
    t->SetTriggerEndTurn(TurnTrigger::Notification::Bind(this, &Item::EndTurnProcess));
  _CheckInventory();
}

void Item::Show(bool shown) {
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(shown);
  for (auto* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->enabled = shown;
}

void Item::_CheckInventory() {
  const Inventory* inv = FindObjectOfType<Inventory>();
  Show(inv == nullptr || !inv->Holds(id));
}

void Item::EndTurnProcess(const std::string& message) {
  if (message == GameKey::RESET || message == GameKey::SAVE_ME) _CheckInventory();
}

void Item::OnTriggerEnter(Collider& other) {
  auto* inv = other.gameObject().GetComponent<Inventory>();
  if (inv == nullptr) return;
  Show(false);
  inv->AddItem(id);
}

void Item::WriteState(StateWriter& w) const {
  const auto* c = GetComponent<Collider>();
  w.Put(c == nullptr || c->enabled());
}

void Item::ReadState(StateReader& r) {
  bool shown = true;
  r.Get(shown);
  Show(shown);
}

}  // namespace voxelle
