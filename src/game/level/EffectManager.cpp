#include "game/level/EffectManager.h"

#include "engine/core/StaticState.h"

namespace voxelle {

EffectManager* EffectManager::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { EffectManager::Instance = nullptr; }};
}

}  // namespace voxelle
