#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

// The coin purse: the balance is stored and shown on every coin counter.
class CoinTable : public Behaviour {
  VOXELLE_COMPONENT(CoinTable)

  static CoinTable* instance;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Stores the new balance and shows it.
  void SaveCoin(int coin);
};

}  // namespace voxelle
