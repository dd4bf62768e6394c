#include "game/hints/HintSystem.h"

#include "engine/core/StaticState.h"
#include "game/data/DataManager.h"

namespace voxelle {

namespace {
HintSystem* g_instance = nullptr;
StaticState::Registrar g_reset{[] { g_instance = nullptr; }};
}  // namespace

HintSystem* HintSystem::Instance() { return g_instance; }

void HintSystem::Awake() { g_instance = this; }
void HintSystem::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

void HintSystem::ShowNextHint(bool takePoint) {
  if (DataManager::instance) HintRemaining = DataManager::instance->GetHintPoint();
  if (takePoint && HintRemaining > 0) HintRemaining -= 1;
}

}  // namespace voxelle
