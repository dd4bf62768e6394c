#pragma once
// What the game and any purchase service agree on: products, failure
// reasons and the answer to a purchase.
#include <optional>
#include <string>
#include <string_view>

namespace voxelle::store {

enum class ProductType { Consumable, NonConsumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

enum class PurchaseProcessingResult { Complete, Pending };

std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);
std::optional<InitializationFailureReason> ParseInitializationFailure(std::string_view name);
std::optional<PurchaseFailureReason> ParsePurchaseFailure(std::string_view name);

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  ProductDefinition definition;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  std::string title;
  std::string localizedPriceString;
};

}  // namespace voxelle::store
