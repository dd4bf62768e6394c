#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace voxelle {

// A coin pack: its price and the coins it holds.
struct SellCoin {
  SellCoin(int cost_, int coin_) : cost(cost_), coin(coin_) {}
  int cost;
  int coin;
};

// The coin purse: pays for characters, credits coins, and animates the coin
// counters while the stored balance changes. The balance lives in the save store.
class CoinTable : public Behaviour {
  VOXELLE_COMPONENT(CoinTable)

  static constexpr int SaveMeCost = 5;
  static inline const std::array<SellCoin, 3> sellCoin{SellCoin{1, 100}, SellCoin{2, 500}, SellCoin{3, 1000}};
  static constexpr int SendMailCoin = 25;
  static constexpr int coinFree = 10;
  static inline const char* const COIN_UI_NAME = "CoinUImain";
  static CoinTable* instance;

  bool isShake = false;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Pays `cost` when the balance allows it; otherwise shakes the coin counter.
  bool CanBuy(int cost);
  // Credits `cost` coins with the counter animation.
  void AddCoin(int cost);
  // Stores the new balance at once; the counters are the caller's business.
  void SaveCoin(int coin);
  // Test control for a scene button.
  void Change() { AddCoin(1000); }

 private:
  void CoinChange(int coinStart, int coinEnd, float time);
  static void _OnCoinStep(int value);
};

}  // namespace voxelle
