#pragma once
#include "game/core/Counts.h"
#include "game/save/DataManager.h"
#include "game/shop/CoinTable.h"

namespace voxelle {

// Pays coins through the purse's counter animation when the purse offers
// one, else stores the new balance directly.
template <typename Table = CoinTable>
void GrantCoins(int coins) {
  Table* table = Table::instance;
  if (table == nullptr) return;
  if constexpr (requires(Table& t) { t.AddCoin(coins); }) {
    table->AddCoin(coins);
  } else {
    const int balance = DataManager::instance ? DataManager::instance->GetCoin() : 0;
    table->SaveCoin(SaturatingAdd(balance, coins));
  }
}

}  // namespace voxelle
