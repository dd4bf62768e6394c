#pragma once
// The platform's in-app purchase service as the game speaks to it. A real
// store backend implements IPurchasingService; the game never names one.
#include <functional>
#include <string>
#include <vector>

#include "engine/store/PurchasingTypes.h"

namespace voxelle::store {

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual const std::vector<Product>& products() const = 0;
  // Null when no registered product has that id.
  virtual const Product* WithID(const std::string& id) const = 0;
  // The answer arrives later through ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const Product& product) = 0;
};

// Only the Apple stores can restore earlier transactions.
class IAppleExtensions {
 public:
  virtual ~IAppleExtensions() = default;
  // Restored purchases arrive through ProcessPurchase; `done` gets the success flag.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
  // Null off the Apple platforms.
  virtual IAppleExtensions* GetAppleExtensions() = 0;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IPurchasingService {
 public:
  virtual ~IPurchasingService() = default;
  // Starts the service; the listener hears the outcome on a later Update.
  virtual void Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) = 0;
  // Later answers go to `listener`. With `onlyIf`, only when that one is the
  // current listener (a listener going away passes itself there and null first).
  virtual void SetListener(IStoreListener* listener, IStoreListener* onlyIf = nullptr) = 0;
  // Delivers whatever has become due, on the main loop.
  virtual void Update() = 0;
};

// The service the game uses: the current runtime's table of services holds
// it (runtime.platform().store, filled by the game's assembly); null when
// there is none or no runtime.
class PurchasingService {
 public:
  static IPurchasingService* Current();
};

}  // namespace voxelle::store
