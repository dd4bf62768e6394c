#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Api.h"
#include "engine/store/AppPlatform.h"
#include "engine/store/StandInStore.h"

using namespace voxelle;
using namespace voxelle::store;
namespace fs = std::filesystem;

namespace {

// Writes down what the store tells the game.
struct Listener : IStoreListener {
  // Both stay null until start-up succeeds, so a test that uses them must first have run enough
  // updates. They point to objects the store passed in and are not owned here.
  IStoreController* controller = nullptr;
  IExtensionProvider* extensions = nullptr;
  std::vector<std::string> heard;
  void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
    controller = &c;
    extensions = &e;
    heard.push_back("init");
  }
  void OnInitializeFailed(InitializationFailureReason r) override {
    heard.push_back("init failed " + std::string(ToString(r)));
  }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    heard.push_back("bought " + p.storeSpecificId);
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
    heard.push_back("failed " + p.storeSpecificId + " " + std::string(ToString(r)));
  }
};

std::vector<StoreCatalogueEntry> Catalogue() {
  return {{"hint_10", "10 Hints", "$0.99"}, {"saveme_25", "25 Revives", "$1.49"}};
}

// A started store: two catalogue products and one the catalogue lacks.
struct Started {
  explicit Started(StandInStore::Settings s = {}) : store(Catalogue(), s) {
    store.Initialize(&listener, {{"hint_10"}, {"saveme_25"}, {"missing"}});
    // The answer comes on the update after startupFrames silent ones, so <= is needed: with 3
    // frames the loop runs 4 times, and the fourth brings the answer.
    for (int i = 0; i <= s.startupFrames; ++i) store.Update();
  }
  // The id must be one requested above, since the lookup gives null for others. "missing"
  // qualifies, because a product outside the catalogue is still listed, only not for sale.
  const Product& P(const std::string& id) { return *store.WithID(id); }
  // Declared before the store, so it is destroyed after it and the store's pointer to it stays
  // valid.
  Listener listener;
  StandInStore store;
};

}  // namespace

TEST(StandInStore, StartUpAnswersAfterItsFramesWithTheCataloguePrices) {
  StandInStore::Settings s;
  s.startupFrames = 3;
  StandInStore store(Catalogue(), s);
  Listener l;
  store.Initialize(&l, {{"hint_10"}, {"saveme_25"}, {"missing"}});
  for (int i = 0; i < 3; ++i) store.Update();
  EXPECT_TRUE(l.heard.empty()) << "start-up is not synchronous";
  store.Update();
  ASSERT_EQ(l.heard, std::vector<std::string>{"init"});
  ASSERT_EQ(l.controller->products().size(), 3u);
  EXPECT_EQ(l.controller->WithID("saveme_25")->localizedPriceString, "$1.49");
  EXPECT_TRUE(l.controller->WithID("hint_10")->availableToPurchase);
  EXPECT_FALSE(l.controller->WithID("missing")->availableToPurchase) << "not in the catalogue";
  EXPECT_EQ(l.controller->WithID("nothing"), nullptr);
}

TEST(StandInStore, AChosenStartUpFailureIsReportedAndPurchasesAreRefused) {
  StandInStore::Settings s;
  s.startupFailure = InitializationFailureReason::AppNotKnown;
  Started t(s);
  EXPECT_EQ(t.listener.heard, std::vector<std::string>{"init failed AppNotKnown"});
  t.store.InitiatePurchase(t.P("hint_10"));
  t.store.Update();
  EXPECT_EQ(t.listener.heard.back(), "failed hint_10 ProductUnavailable");
}

TEST(StandInStore, TheSheetAnswersWithTheProductOrTheCancellation) {
  Started t;
  std::vector<std::string> sheets;
  t.store.sheetOpened += [&](const Product& p) { sheets.push_back(p.title + " " + p.localizedPriceString); };
  t.store.InitiatePurchase(t.P("saveme_25"));
  EXPECT_EQ(sheets, std::vector<std::string>{"25 Revives $1.49"});
  ASSERT_NE(t.store.pendingSheet(), nullptr);
  // A second request does not replace the open sheet: it is turned down on the next update, while
  // saveme_25 stays pending for Buy below.
  t.store.InitiatePurchase(t.P("hint_10"));
  t.store.Update();
  EXPECT_EQ(t.listener.heard.back(), "failed hint_10 ExistingPurchasePending") << "one sheet at a time";
  t.store.Buy();
  EXPECT_EQ(t.store.pendingSheet(), nullptr);
  EXPECT_NE(t.listener.heard.back(), "bought saveme_25") << "the answer comes on a later update";
  t.store.Update();
  EXPECT_EQ(t.listener.heard.back(), "bought saveme_25");
  t.store.InitiatePurchase(t.P("hint_10"));
  t.store.CancelSheet();
  t.store.Update();
  EXPECT_EQ(t.listener.heard.back(), "failed hint_10 UserCancelled");
}

TEST(StandInStore, ChosenOutcomesSkipTheSheet) {
  struct Case {
    const char* setting;
    const char* heard;
  } cases[] = {
      {"succeed", "bought hint_10"},
      {"cancel", "failed hint_10 UserCancelled"},
      {"fail:PaymentDeclined", "failed hint_10 PaymentDeclined"},
  };
  for (const auto& c : cases) {
    StandInStore::Settings s;
    // Parse gives an empty optional for text it does not know, as the last two checks show, so
    // each setting in the table must be valid to be dereferenced here.
    s.purchase = *PurchaseOutcome::Parse(c.setting);
    Started t(s);
    bool sheet = false;
    t.store.sheetOpened += [&](const Product&) { sheet = true; };
    t.store.InitiatePurchase(t.P("hint_10"));
    t.store.Update();
    EXPECT_FALSE(sheet) << c.setting;
    EXPECT_EQ(t.listener.heard.back(), c.heard) << c.setting;
  }
  EXPECT_FALSE(PurchaseOutcome::Parse("fail:Sunspots").has_value());
  EXPECT_FALSE(PurchaseOutcome::Parse("maybe").has_value());
}

TEST(StandInStore, AnUnavailableProductAndADetachedListener) {
  Started t;
  t.store.InitiatePurchase(t.P("missing"));
  t.store.Update();
  EXPECT_EQ(t.listener.heard.back(), "failed missing ProductUnavailable");
  t.store.InitiatePurchase(t.P("hint_10"));
  t.store.SetListener(nullptr, &t.listener);
  EXPECT_EQ(t.store.pendingSheet(), nullptr) << "the sheet closes with its listener";
  // The count shows that nothing at all is added: the update must not report the abandoned
  // purchase to the detached listener.
  const auto before = t.listener.heard.size();
  t.store.Update();
  EXPECT_EQ(t.listener.heard.size(), before);
}

TEST(StandInStore, OnlyTheApplePlatformsOfferRestoring) {
  HeadlessApp app;  // whose table says the running platform
  Started t;
  for (auto [platform, apple] : {std::pair{RuntimePlatform::LinuxPlayer, false}, {RuntimePlatform::Android, false},
                                 {RuntimePlatform::IPhonePlayer, true}, {RuntimePlatform::OSXPlayer, true}}) {
    // The platform changes while the same store keeps running, so GetAppleExtensions has to go by
    // the current value and not by the one at start-up.
    Services().runningPlatform = platform;
    EXPECT_EQ(t.listener.extensions->GetAppleExtensions() != nullptr, apple) << AppPlatform::Name(platform);
  }
  Services().runningPlatform = RuntimePlatform::IPhonePlayer;
  bool done = false;
  t.listener.extensions->GetAppleExtensions()->RestoreTransactions([&](bool ok) { done = ok; });
  EXPECT_FALSE(done);
  t.store.Update();
  EXPECT_TRUE(done);
}

TEST(StandInStore, CatalogueFilesAreChecked) {
  const fs::path dir = fs::temp_directory_path() / ("voxelle-store-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* text;
    const char* fault;  // part of the message; empty: loads
  } cases[] = {
      {R"({"products":[{"id":"a","title":"A","price":"$1"}]})", ""},
      {R"({"products":[]})", "no products"},
      {R"({"items":[]})", "\"products\""},
      {R"({"products":[{"id":"a","title":"A"}]})", "\"price\""},
      {R"({"products":[{"id":"a","title":"A","price":"1"},{"id":"a","title":"B","price":"2"}]})", "twice"},
      {R"({"products":[)", "not JSON"},
  };
  for (const auto& c : cases) {
    // Opening the stream empties the file, so each case replaces the one before, and the temporary
    // closes before the catalogue is loaded.
    std::ofstream(dir / "store.json") << c.text;
    try {
      EXPECT_EQ(StandInStore::LoadCatalogue(dir / "store.json").size(), 1u) << c.text;
      // Reached only when loading did not throw, so a case that names a fault fails here.
      EXPECT_STREQ(c.fault, "") << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      // A search for empty text succeeds in any message, so without this check an error from the
      // case that should load would pass.
      EXPECT_STRNE(c.fault, "") << e.what();
    }
  }
  fs::remove_all(dir);
  EXPECT_EQ(StandInStore::LoadCatalogue(fs::path(VOXELLE_GAME_DATA_DIR) / "store.json").size(), 6u);
}
