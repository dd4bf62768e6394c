#include "game/shop/Purchaser.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/store/AppPlatform.h"
#include "game/core/Counts.h"
#include "game/save/DataManager.h"
#include "game/hints/HintSystem.h"
#include "game/services/Analytic.h"
#include "game/services/Debugger.h"
#include "game/ui/UIManager.h"

namespace voxelle {

store::IStoreController* Purchaser::m_StoreController = nullptr;
store::IExtensionProvider* Purchaser::m_StoreExtensionProvider = nullptr;
Purchaser::PurchaserEvent Purchaser::buySaveMeComplete;
Purchaser::PurchaserEvent Purchaser::buyHintComplete;

namespace {
StaticState::Registrar g_reset{[] {
  Purchaser::m_StoreController = nullptr;
  Purchaser::m_StoreExtensionProvider = nullptr;
  Purchaser::buySaveMeComplete.Clear();
  Purchaser::buyHintComplete.Clear();
}};

// The analytics and screen-flow calls below are reached only where those
// classes offer them, so the shop builds on either side of their arrival.
template <typename A>
void LogPurchaseTo(A* analytic, const std::string& p) {
  if constexpr (requires(A& a) { a.PurchaseLog(p); })
    if (analytic) analytic->PurchaseLog(p);
}
template <typename U>
void CloseHintPanel(U* ui) {
  if (ui == nullptr) return;
  if constexpr (requires(U& u) { u.PurchaseHintBack(); })
    ui->PurchaseHintBack();
  else
    ui->purchaseHintShown = false;
}

template <typename H>
void RefreshHints(H* hints) {
  if constexpr (requires(H& h) { h.RefreshHintRemaining(); })
    if (hints) hints->RefreshHintRemaining();
}

std::string Format(std::string text, const std::string& a, const std::string& b = {}) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", a}, {"{1}", b}})
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}
}  // namespace

void Purchaser::Start() {
  if (m_StoreController == nullptr) {
    InitializePurchasing();
  } else if (auto* service = store::PurchasingService::Current()) {
    service->SetListener(this);
  }
  buyHintComplete.Clear();
  buyHintComplete += &Purchaser::_OnHintBought;
}

void Purchaser::Update() {
  if (auto* service = store::PurchasingService::Current()) service->Update();
}

void Purchaser::OnDestroy() {
  if (auto* service = store::PurchasingService::Current()) service->SetListener(nullptr, this);
}

void Purchaser::_OnHintBought() {
  HintSystem* hints = HintSystem::Instance();
  RefreshHints(hints);
  CloseHintPanel(UIManager::instance);
  if (hints) hints->ShowNextHint(true);
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  std::vector<store::ProductDefinition> products;
  for (const auto& [id, count] : hintPacks) products.push_back({id, store::ProductType::Consumable});
  for (const auto& [id, count] : saveMePacks) products.push_back({id, store::ProductType::Consumable});
  store::IPurchasingService* service = store::PurchasingService::Current();
  if (service == nullptr) {
    OnInitializeFailed(store::InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  service->Initialize(this, std::move(products));
}

void Purchaser::OnInitialized(store::IStoreController& controller, store::IExtensionProvider& extensions) {
  Log::Info("OnInitialized: PASS");
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  if (DataManager::instance) DataManager::instance->SavePricePurchase(_GetPriceInfo());
}

PurchaseData::Dictionary Purchaser::_GetPriceInfo() const {
  PurchaseData::Dictionary prices;
  if (m_StoreController == nullptr) return prices;
  for (const auto& product : m_StoreController->products()) {
    const std::string& id = product.definition.id;
    const store::Product* p = m_StoreController->WithID(id);
    const std::string price = p ? p->localizedPriceString : std::string{};
    prices.Set(id, price);
    Log::Debug(Format("[Purchaser] Collected item {0}={1}", id, price));
  }
  Log::Debug(Format("[Purchaser] Collected {0} items info.", std::to_string(prices.size())));
  return prices;
}

void Purchaser::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const store::Product* product = m_StoreController->WithID(productId);
  if (product == nullptr || !product->availableToPurchase) {
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  Log::Info(Format("Purchasing product asychronously: '{0}'", product->definition.id));
  m_StoreController->InitiatePurchase(*product);
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const RuntimePlatform platform = AppPlatform::Current();
  store::IAppleExtensions* apple = m_StoreExtensionProvider->GetAppleExtensions();
  if (AppPlatform::IsApple(platform) && apple != nullptr) {
    Log::Info("RestorePurchases started ...");
    apple->RestoreTransactions([](bool ok) {
      if (Debugger* d = Debugger::Instance())
        d->ShowLog(std::string("RestorePurchases continuing: ") + (ok ? "True" : "False") +
                   ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
            std::string(AppPlatform::Name(platform)));
}

void Purchaser::OnInitializeFailed(store::InitializationFailureReason reason) {
  if (Debugger* d = Debugger::Instance())
    d->ShowLog("OnInitializeFailed InitializationFailureReason:" + std::string(store::ToString(reason)));
}

store::PurchaseProcessingResult Purchaser::ProcessPurchase(const store::Product& purchased) {
  const std::string& p = purchased.storeSpecificId;
  if (p.find(WorldPrefix) != std::string::npos) {
    // World packages are downloaded, not credited.
  } else if (p.find(SaveMePrefix) != std::string::npos) {
    SaveMePurchaseProcess(p);
  } else if (p.find(HintPrefix) != std::string::npos) {
    HintPurchaseProcess(p);
  }
  LogPurchaseTo(Analytic::instance, p);
  return store::PurchaseProcessingResult::Complete;
}

void Purchaser::SaveMePurchaseProcess(const std::string& p) {
  for (const auto& [id, count] : saveMePacks) {
    if (id != p) continue;
    if (DataManager::instance) DataManager::instance->SetSaveMe(SaturatingAdd(DataManager::instance->GetSaveMe(), count));
    buySaveMeComplete.Raise();
    return;
  }
  Log::Error(Format("Not found {0}", p));
}

void Purchaser::HintPurchaseProcess(const std::string& p) {
  for (const auto& [id, count] : hintPacks) {
    if (id != p) continue;
    if (DataManager::instance) DataManager::instance->SetHintPoint(SaturatingAdd(DataManager::instance->GetHintPoint(), count));
    buyHintComplete.Raise();
    return;
  }
  Log::Error(Format("Not found {0}", p));
}

void Purchaser::OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) {
  Log::Info(Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product.storeSpecificId,
                   std::string(store::ToString(reason))));
}

}  // namespace voxelle
