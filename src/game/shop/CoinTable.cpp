#include "game/shop/CoinTable.h"

#include "engine/core/StaticState.h"
#include "game/data/DataManager.h"
#include "game/ui/UIManager.h"

namespace voxelle {

CoinTable* CoinTable::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { CoinTable::instance = nullptr; }};
}

void CoinTable::SaveCoin(int coin) {
  if (DataManager::instance) DataManager::instance->SetCoin(coin);
  if (UIManager::instance) UIManager::instance->UpdateCoin(coin);
}

}  // namespace voxelle
