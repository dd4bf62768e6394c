#include "game/core/Swarm.h"

#include "engine/core/Api.h"
#include "game/core/GameKey.h"
#include "game/save/FileData.h"
#include "game/player/PlayerState.h"
#include "game/services/FindOrCreate.h"

namespace voxelle {

namespace {
ClassWideInstance<Swarm> g_instance;
}

Swarm* Swarm::Instance() { return g_instance.Get("[Swarm]", false); }

const std::string& Swarm::GameKey_SaveTransform() { return GameKey::SAVE_TRANSFORM; }

void Swarm::OnDestroy() { g_instance.MarkQuitting(); }

void Swarm::Init() {
  if (clearSaveFileOnStart) FileData::ClearSaveFile();
}

void Swarm::StartGame() {
  NewLevel.Raise();
  triggers_.clear();
  for (TurnTrigger* t : FindObjectsOfType<TurnTrigger>()) triggers_.emplace_back(t);
  started_ = true;
  countThread = 0;
}

void Swarm::RePlay() { SendTurnMessage(GameKey::RESET); }
void Swarm::SaveMe() {
  SendTurnMessage(GameKey::SAVE_ME);
  // A revive after a loss mid-glide stops those glides without releasing
  // their work; without this the input would stay locked for the level.
  countThread = 0;
  PlayerState::isLockController = false;
}

void Swarm::SendTurnMessage(const std::string& message) {
  if (!started_) return;
  // A snapshot: a handler may start or destroy level objects.
  const std::vector<Ref<TurnTrigger>> receivers = triggers_;
  for (const auto& r : receivers)
    if (TurnTrigger* t = r.get()) t->TriggerEndTurn(message);
}

void Swarm::RegisterThread() {
  countThread += 1;
  PlayerState::isLockController = true;
}

void Swarm::DestroyThread() {
  countThread -= 1;
  if (countThread <= 0) PlayerState::isLockController = false;
}

void Swarm::EnableDebugMode() {
  debugTest = true;
  clearSaveFileOnStart = true;
  FileData::ClearSaveFile();
  GamePrefs().DeleteAll();
}

}  // namespace voxelle
