#include "engine/store/StandInStore.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/AppPlatform.h"

namespace voxelle::store {

std::optional<PurchaseOutcome> PurchaseOutcome::Parse(std::string_view text) {
  if (text == "ask") return AskPlayer();
  if (text == "succeed") return Succeed();
  if (text == "cancel") return Cancel();
  constexpr std::string_view kFail = "fail:";
  if (text.substr(0, kFail.size()) == kFail)
    if (auto r = ParsePurchaseFailure(text.substr(kFail.size()))) return Fail(*r);
  return std::nullopt;
}

std::vector<StoreCatalogueEntry> StandInStore::LoadCatalogue(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": not JSON: " + e.what());
  }
  if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array())
    throw std::runtime_error(file.string() + ": needs a \"products\" array");
  std::vector<StoreCatalogueEntry> out;
  std::set<std::string> seen;
  int index = 0;
  for (const auto& p : doc["products"]) {
    const std::string where = file.string() + ": product " + std::to_string(index++);
    if (!p.is_object()) throw std::runtime_error(where + " is not an object");
    for (const char* field : {"id", "title", "price"})
      if (!p.contains(field) || !p[field].is_string() || p[field].get<std::string>().empty())
        throw std::runtime_error(where + " needs a non-empty text \"" + field + "\"");
    StoreCatalogueEntry e{p["id"], p["title"], p["price"]};
    if (!seen.insert(e.id).second) throw std::runtime_error(where + ": \"" + e.id + "\" appears twice");
    out.push_back(std::move(e));
  }
  if (out.empty()) throw std::runtime_error(file.string() + ": no products");
  return out;
}

StandInStore::Settings StandInStore::SettingsFromEnvironment() {
  Settings s;
  if (const char* v = std::getenv("VOXELLE_STORE_OUTCOME")) {
    if (auto o = PurchaseOutcome::Parse(v))
      s.purchase = *o;
    else
      Log::Warning(std::string("[StandInStore] VOXELLE_STORE_OUTCOME not understood: ") + v);
  }
  if (const char* v = std::getenv("VOXELLE_STORE_STARTUP")) {
    const std::string_view text = v;
    constexpr std::string_view kFail = "fail:";
    if (text.substr(0, kFail.size()) == kFail && ParseInitializationFailure(text.substr(kFail.size())))
      s.startupFailure = ParseInitializationFailure(text.substr(kFail.size()));
    else if (text != "ok")
      Log::Warning(std::string("[StandInStore] VOXELLE_STORE_STARTUP not understood: ") + v);
  }
  return s;
}

StandInStore::StandInStore(std::vector<StoreCatalogueEntry> catalogue, Settings settings)
    : catalogue_(std::move(catalogue)), settings_(settings) {}

void StandInStore::Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) {
  listener_ = listener;
  products_.clear();
  for (auto& def : products) {
    Product p;
    p.storeSpecificId = def.id;
    p.definition = std::move(def);
    for (const auto& e : catalogue_) {
      if (e.id != p.definition.id) continue;
      p.availableToPurchase = true;
      p.title = e.title;
      p.localizedPriceString = e.price;
    }
    products_.push_back(std::move(p));
  }
  startupCountdown_ = std::max(0, settings_.startupFrames);
}

void StandInStore::SetListener(IStoreListener* listener, IStoreListener* onlyIf) {
  if (onlyIf != nullptr && listener_ != onlyIf) return;
  listener_ = listener;
  if (listener_ == nullptr) {
    due_.clear();
    CloseSheet();
  }
}

void StandInStore::Update() {
  if (startupCountdown_ >= 0 && startupCountdown_-- == 0) {
    startupCountdown_ = -1;
    if (listener_) {
      if (settings_.startupFailure) {
        listener_->OnInitializeFailed(*settings_.startupFailure);
      } else {
        initialized_ = true;
        listener_->OnInitialized(*this, *this);
      }
    }
  }
  // Answers queued while delivering wait for the next update.
  auto now = std::move(due_);
  due_.clear();
  for (auto& f : now) f();
}

const Product* StandInStore::WithID(const std::string& id) const {
  for (const auto& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

void StandInStore::InitiatePurchase(const Product& product) {
  const std::string id = product.definition.id;
  const Product* known = WithID(id);
  if (!initialized_ || known == nullptr || !known->availableToPurchase) {
    Answer(id, PurchaseOutcome::Fail(PurchaseFailureReason::ProductUnavailable));
    return;
  }
  if (sheet_) {
    Answer(id, PurchaseOutcome::Fail(PurchaseFailureReason::ExistingPurchasePending));
    return;
  }
  if (settings_.purchase.kind != PurchaseOutcome::Kind::AskPlayer) {
    Answer(id, settings_.purchase);
    return;
  }
  sheet_ = id;
  sheetOpened.Raise(*known);
}

void StandInStore::Buy() {
  if (!sheet_) return;
  const std::string id = *sheet_;
  CloseSheet();
  Answer(id, PurchaseOutcome::Succeed());
}

void StandInStore::CancelSheet() {
  if (!sheet_) return;
  const std::string id = *sheet_;
  CloseSheet();
  Answer(id, PurchaseOutcome::Cancel());
}

void StandInStore::CloseSheet() {
  if (!sheet_) return;
  sheet_.reset();
  sheetClosed.Raise();
}

void StandInStore::Answer(const std::string& productId, PurchaseOutcome outcome) {
  due_.push_back([this, productId, outcome] {
    const Product* p = WithID(productId);
    if (listener_ == nullptr) return;
    Product unknown;
    unknown.definition.id = unknown.storeSpecificId = productId;
    const Product& product = p ? *p : unknown;
    switch (outcome.kind) {
      case PurchaseOutcome::Kind::Succeed:
      case PurchaseOutcome::Kind::AskPlayer:
        listener_->ProcessPurchase(product);
        break;
      case PurchaseOutcome::Kind::Cancel:
        listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
        break;
      case PurchaseOutcome::Kind::Fail:
        listener_->OnPurchaseFailed(product, outcome.reason);
        break;
    }
  });
}

IAppleExtensions* StandInStore::GetAppleExtensions() {
  return AppPlatform::IsApple(AppPlatform::Current()) ? this : nullptr;
}

void StandInStore::RestoreTransactions(std::function<void(bool)> done) {
  due_.push_back([done = std::move(done)] {
    if (done) done(true);
  });
}

}  // namespace voxelle::store
