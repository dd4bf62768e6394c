#pragma once
// A purchase service that behaves like a store without reaching one:
// products come from a catalogue file, start-up finishes a few frames
// later, and a purchase opens a confirmation sheet that the game draws.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/store/PurchasingService.h"

namespace voxelle::store {

struct StoreCatalogueEntry {
  std::string id;
  std::string title;
  std::string price;  // localized price text
};

// How a purchase ends, chosen by tests or by the developer setting.
struct PurchaseOutcome {
  enum class Kind { AskPlayer, Succeed, Fail, Cancel };
  Kind kind = Kind::AskPlayer;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // for Fail

  static PurchaseOutcome AskPlayer() { return {}; }
  static PurchaseOutcome Succeed() { return {Kind::Succeed}; }
  static PurchaseOutcome Cancel() { return {Kind::Cancel}; }
  static PurchaseOutcome Fail(PurchaseFailureReason r) { return {Kind::Fail, r}; }
  // "ask", "succeed", "cancel" or "fail:<reason name>"; nullopt otherwise.
  static std::optional<PurchaseOutcome> Parse(std::string_view text);
};

class StandInStore : public IPurchasingService, IStoreController, IExtensionProvider, IAppleExtensions {
 public:
  struct Settings {
    int startupFrames = 3;  // updates before start-up answers
    std::optional<InitializationFailureReason> startupFailure;
    PurchaseOutcome purchase;
  };

  // Reads {"products":[{"id","title","price"}…]}; throws std::runtime_error naming the fault.
  static std::vector<StoreCatalogueEntry> LoadCatalogue(const std::filesystem::path& file);
  // Settings from VOXELLE_STORE_OUTCOME (purchase outcome) and
  // VOXELLE_STORE_STARTUP ("ok" or "fail:<reason>"); unknown values are logged and ignored.
  static Settings SettingsFromEnvironment();

  StandInStore(std::vector<StoreCatalogueEntry> catalogue, Settings settings);

  Settings& settings() { return settings_; }

  // IPurchasingService
  void Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) override;
  void SetListener(IStoreListener* listener, IStoreListener* onlyIf = nullptr) override;
  void Update() override;

  // IStoreController
  const std::vector<Product>& products() const override { return products_; }
  const Product* WithID(const std::string& id) const override;
  void InitiatePurchase(const Product& product) override;

  // IExtensionProvider: the Apple extensions exist only on the Apple platforms.
  IAppleExtensions* GetAppleExtensions() override;
  // IAppleExtensions: consumables are never restored; the request just succeeds.
  void RestoreTransactions(std::function<void(bool)> done) override;

  // The confirmation sheet: raised with the product when a purchase asks the player.
  Multicast<const Product&> sheetOpened;
  Multicast<> sheetClosed;
  const Product* pendingSheet() const { return sheet_ ? WithID(*sheet_) : nullptr; }
  // The player's answer on the sheet; ignored when no sheet is open.
  void Buy();
  void CancelSheet();

 private:
  void Answer(const std::string& productId, PurchaseOutcome outcome);
  void CloseSheet();

  std::vector<StoreCatalogueEntry> catalogue_;
  Settings settings_;
  std::vector<Product> products_;
  IStoreListener* listener_ = nullptr;
  int startupCountdown_ = -1;  // -1: no start-up under way
  bool initialized_ = false;
  std::optional<std::string> sheet_;
  std::deque<std::function<void()>> due_;  // delivered on the next Update
};

}  // namespace voxelle::store
