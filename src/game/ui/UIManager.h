#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// The screen flow. The panels, fades and counters arrive with the widget
// layer; until then it starts levels and remembers what it was asked to show.
class UIManager : public Behaviour {
  VOXELLE_COMPONENT(UIManager)

  static UIManager* instance;

  void Awake() override { instance = this; }
  void OnDestroy() override;

  void StartGame();
  void PurchaseHintButton() { purchaseHintShown = true; }
  void PurchaseCoinButton() { purchaseReviveShown = true; }
  void UpdateCoin(int coin) { shownCoin = coin; }
  void ShowInventory(const std::vector<std::string>& items) { inventoryIcons = int(items.size()); }
  void UnlockCharacter(const std::string& idCharacter) { lastUnlockedCharacter = idCharacter; }

  bool purchaseHintShown = false;
  bool purchaseReviveShown = false;
  int shownCoin = 0;
  int inventoryIcons = 0;
  std::string lastUnlockedCharacter;
};

}  // namespace voxelle
