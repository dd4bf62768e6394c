#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/store/PurchasingService.h"
#include "game/save/records/purchase_data.h"

namespace voxelle {

// Sells hint and revive packs through the platform's purchase service,
// credits them to the save store and keeps the store's prices in a file.
class Purchaser : public Behaviour, public store::IStoreListener {
  VOXELLE_COMPONENT(Purchaser)
  using PurchaserEvent = Multicast<>;
  using Pack = std::pair<std::string, int>;

  static inline const std::string WorldPrefix = "non_consumable_world_";
  static inline const std::string SaveMePrefix = "consumable_saveme_";
  static inline const std::string HintPrefix = "consumable_hint_";
  static inline const std::vector<Pack> hintPacks{
      {"consumable_hint_10", 10}, {"consumable_hint_20", 20}, {"consumable_hint_30", 30}};
  static inline const std::vector<Pack> saveMePacks{
      {"consumable_saveme_25", 25}, {"consumable_saveme_50", 50}, {"consumable_saveme_100", 100}};

  static store::IStoreController* m_StoreController;
  static store::IExtensionProvider* m_StoreExtensionProvider;
  static PurchaserEvent buySaveMeComplete;
  static PurchaserEvent buyHintComplete;

  Purchaser() = default;
  Purchaser(const Purchaser& o) : Behaviour(o) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void InitializePurchasing();
  void BuyHint(const std::string& hintID) { BuyProductID(hintID); }
  void BuySaveMe(const std::string& saveMeID) { BuyProductID(saveMeID); }
  void BuyProductID(const std::string& productId);
  void RestorePurchases();

  // store::IStoreListener
  void OnInitialized(store::IStoreController& controller, store::IExtensionProvider& extensions) override;
  void OnInitializeFailed(store::InitializationFailureReason reason) override;
  store::PurchaseProcessingResult ProcessPurchase(const store::Product& purchased) override;
  void OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) override;

  PurchaseData::Dictionary _GetPriceInfo() const;

 private:
  static bool IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }
  void SaveMePurchaseProcess(const std::string& p);
  void HintPurchaseProcess(const std::string& p);
  static void _OnHintBought();
};

}  // namespace voxelle
