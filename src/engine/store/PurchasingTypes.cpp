#include "engine/store/PurchasingTypes.h"

#include <array>
#include <utility>

namespace voxelle::store {

namespace {
constexpr std::array kInitNames{
    std::pair{InitializationFailureReason::PurchasingUnavailable, std::string_view{"PurchasingUnavailable"}},
    std::pair{InitializationFailureReason::NoProductsAvailable, std::string_view{"NoProductsAvailable"}},
    std::pair{InitializationFailureReason::AppNotKnown, std::string_view{"AppNotKnown"}},
};
constexpr std::array kPurchaseNames{
    std::pair{PurchaseFailureReason::PurchasingUnavailable, std::string_view{"PurchasingUnavailable"}},
    std::pair{PurchaseFailureReason::ExistingPurchasePending, std::string_view{"ExistingPurchasePending"}},
    std::pair{PurchaseFailureReason::ProductUnavailable, std::string_view{"ProductUnavailable"}},
    std::pair{PurchaseFailureReason::SignatureInvalid, std::string_view{"SignatureInvalid"}},
    std::pair{PurchaseFailureReason::UserCancelled, std::string_view{"UserCancelled"}},
    std::pair{PurchaseFailureReason::PaymentDeclined, std::string_view{"PaymentDeclined"}},
    std::pair{PurchaseFailureReason::DuplicateTransaction, std::string_view{"DuplicateTransaction"}},
    std::pair{PurchaseFailureReason::Unknown, std::string_view{"Unknown"}},
};
}  // namespace

std::string_view ToString(InitializationFailureReason reason) {
  for (const auto& [r, n] : kInitNames)
    if (r == reason) return n;
  return "Unknown";
}
std::string_view ToString(PurchaseFailureReason reason) {
  for (const auto& [r, n] : kPurchaseNames)
    if (r == reason) return n;
  return "Unknown";
}
std::optional<InitializationFailureReason> ParseInitializationFailure(std::string_view name) {
  for (const auto& [r, n] : kInitNames)
    if (n == name) return r;
  return std::nullopt;
}
std::optional<PurchaseFailureReason> ParsePurchaseFailure(std::string_view name) {
  for (const auto& [r, n] : kPurchaseNames)
    if (n == name) return r;
  return std::nullopt;
}

}  // namespace voxelle::store
