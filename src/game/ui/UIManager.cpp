#include "game/ui/UIManager.h"

#include "engine/core/StaticState.h"
#include "game/core/GameManager.h"

namespace voxelle {

UIManager* UIManager::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { UIManager::instance = nullptr; }};
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::StartGame() {
  if (GameManager::Instance) GameManager::Instance->StartGame();
}

}  // namespace voxelle
