#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ShopWorld.h"
#include "engine/core/Log.h"
#include "engine/store/AppPlatform.h"
#include "engine/store/StandInStore.h"
#include "game/save/FileData.h"
#include "game/services/Debugger.h"
#include "game/shop/PricePurchase.h"
#include "game/shop/Purchaser.h"

using namespace voxelle;
using voxelle::testing::ShopWorld;

namespace {

std::vector<store::StoreCatalogueEntry> Products() {
  return store::StandInStore::LoadCatalogue(std::filesystem::path(VOXELLE_GAME_DATA_DIR) / "store.json");
}

// The game with a purchase service that is a stand-in answering as told.
struct Shopping {
  explicit Shopping(store::StandInStore::Settings settings = Succeeding())
      : stand(std::make_unique<store::StandInStore>(Products(), settings)),
        s(ShopWorld::Catalogue(), stand.get()),
        purchaser(FindObjectOfType<Purchaser>()) {}
  static store::StandInStore::Settings Succeeding() {
    store::StandInStore::Settings st;
    st.purchase = store::PurchaseOutcome::Succeed();
    return st;
  }
  void Frames(int n) { s.Frames(n); }
  bool Lines(const std::string& text) const {
    for (const auto& l : Debugger::Instance()->lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  LogCapture log;
  std::unique_ptr<store::StandInStore> stand;  // outlives the game
  ShopWorld s;
  Purchaser* purchaser = nullptr;
};

template <typename U>
void ShowHintPanel(U& ui) {
  if constexpr (requires { ui.purchaseHintShown; }) ui.purchaseHintShown = true;
}
template <typename U>
bool HintPanelShown(U& ui) {
  if constexpr (requires { ui.purchaseHintShown; }) return ui.purchaseHintShown;
  else return ui.purchaseHintTable && ui.purchaseHintTable->activeSelf();
}

}  // namespace

TEST(Purchaser, BuyingBeforeStartUpOnlyLogsThenStartUpWritesThePrices) {
  Shopping p;
  p.Frames(1);
  EXPECT_EQ(Purchaser::m_StoreController, nullptr);
  const int revives = DataManager::instance->GetSaveMe();
  p.purchaser->BuySaveMe("consumable_saveme_25");
  EXPECT_TRUE(p.log.Contains("BuyProductID FAIL. Not initialized."));
  p.Frames(5);
  EXPECT_EQ(DataManager::instance->GetSaveMe(), revives);
  ASSERT_NE(Purchaser::m_StoreController, nullptr);
  EXPECT_TRUE(p.log.Contains("OnInitialized: PASS"));
  EXPECT_TRUE(p.log.Contains("[Purchaser] Collected item consumable_hint_30=$2.49"));
  EXPECT_TRUE(p.log.Contains("[Purchaser] Collected 6 items info."));
  for (const auto& line : p.log.lines()) {
    if (line.text.rfind("[Purchaser] Collected", 0) == 0) {
      EXPECT_EQ(line.level, Log::Level::Debug) << line.text << ": a detail every tool run would print";
    }
  }
  auto file = FileData::LoadFile<PurchaseData>(DataManager::PURCHASE_DATA);
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(file->has_value() && (*file)->prices);
  EXPECT_EQ(*(*file)->prices->Find("consumable_saveme_100"), "$2.99");

  // A label reads the file when it starts; one for an unknown product keeps its text.
  SceneObject* labels = p.s.w.app.scene().CreateObject("Labels");
  auto* known = labels->AddComponent<PricePurchase>();
  known->price = labels->CreateChild("a")->AddComponent<Text>();
  known->keyStore = "consumable_hint_20";
  auto* unknown = labels->AddComponent<PricePurchase>();
  unknown->price = labels->CreateChild("b")->AddComponent<Text>();
  unknown->price->text = "Buy";
  unknown->keyStore = "consumable_hint_99";
  p.Frames(1);
  EXPECT_EQ(known->price->text, "$1.99");
  EXPECT_EQ(unknown->price->text, "Buy");
}

TEST(Purchaser, FiftyRevivesOnThreeMakeFiftyThreeThenTheReviveSpendsOne) {
  Shopping p;
  p.Frames(5);
  DataManager::instance->SetSaveMe(3);
  GameManager::Instance->SetState(GameState::Lose);
  std::vector<int> heard;
  // What the screen flow does on a bought revive pack: close the panel and revive at once.
  Purchaser::buySaveMeComplete += [&] {
    heard.push_back(DataManager::instance->GetSaveMe());
    GameManager::Instance->SaveMeOfCoin();
  };
  p.purchaser->BuySaveMe("consumable_saveme_50");
  EXPECT_TRUE(p.log.Contains("Purchasing product asychronously: 'consumable_saveme_50'"));
  EXPECT_EQ(DataManager::instance->GetSaveMe(), 3) << "the store answers later";
  p.Frames(2);
  EXPECT_EQ(heard, std::vector<int>{53});
  EXPECT_EQ(DataManager::instance->GetSaveMe(), 52);
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

TEST(Purchaser, ThirtyHintsAreCreditedAndTheHintPanelCloses) {
  Shopping p;
  p.Frames(5);
  DataManager::instance->SetHintPoint(2);
  ShowHintPanel(*UIManager::instance);
  p.purchaser->BuyHint("consumable_hint_30");
  p.Frames(2);
  EXPECT_EQ(DataManager::instance->GetHintPoint(), 32) << "no hint is left to show in this level, so none is spent";
  EXPECT_FALSE(HintPanelShown(*UIManager::instance));
}

TEST(Purchaser, ProductsAreCreditedByTheirIdOnly) {
  Shopping p;
  p.Frames(5);
  DataManager::instance->SetHintPoint(1);
  DataManager::instance->SetSaveMe(1);
  int packs = 0;
  Purchaser::buySaveMeComplete += [&] { ++packs; };
  struct Case {
    const char* id;
    const char* logged;  // empty: nothing particular
  } cases[] = {{"non_consumable_world_2", ""}, {"consumable_hint_15", "Not found consumable_hint_15"},
               {"consumable_saveme_7", "Not found consumable_saveme_7"}, {"coins_1000", ""}};
  for (const auto& c : cases) {
    store::Product product;
    product.definition.id = product.storeSpecificId = c.id;
    EXPECT_EQ(p.purchaser->ProcessPurchase(product), store::PurchaseProcessingResult::Complete) << c.id;
    if (*c.logged) {
      EXPECT_TRUE(p.log.Contains(c.logged)) << c.id;
    }
  }
  EXPECT_EQ(DataManager::instance->GetHintPoint(), 1);
  EXPECT_EQ(DataManager::instance->GetSaveMe(), 1);
  EXPECT_EQ(packs, 0);
}

TEST(Purchaser, FailuresAndCancellationsCreditNothing) {
  store::StandInStore::Settings asking;  // the player answers on the sheet
  Shopping p(asking);
  p.Frames(5);
  const int hints = DataManager::instance->GetHintPoint();
  p.purchaser->BuyHint("consumable_hint_10");
  ASSERT_NE(p.stand->pendingSheet(), nullptr);
  p.stand->CancelSheet();
  p.Frames(2);
  EXPECT_TRUE(p.log.Contains("OnPurchaseFailed: FAIL. Product: 'consumable_hint_10', PurchaseFailureReason: UserCancelled"));
  p.stand->settings().purchase = store::PurchaseOutcome::Fail(store::PurchaseFailureReason::PaymentDeclined);
  p.purchaser->BuyHint("consumable_hint_20");
  p.Frames(2);
  EXPECT_TRUE(p.log.Contains("PurchaseFailureReason: PaymentDeclined"));
  p.purchaser->BuyHint("consumable_hint_99");
  EXPECT_TRUE(p.log.Contains("BuyProductID: FAIL. Not purchasing product, either is not found or is not available"));
  EXPECT_EQ(DataManager::instance->GetHintPoint(), hints);
}

TEST(Purchaser, AFailedStartUpLeavesItUninitialised) {
  store::StandInStore::Settings s = Shopping::Succeeding();
  s.startupFailure = store::InitializationFailureReason::NoProductsAvailable;
  Shopping p(s);
  p.Frames(6);
  EXPECT_TRUE(p.Lines("OnInitializeFailed InitializationFailureReason:NoProductsAvailable"));
  EXPECT_EQ(Purchaser::m_StoreController, nullptr);
  p.purchaser->RestorePurchases();
  EXPECT_TRUE(p.log.Contains("RestorePurchases FAIL. Not initialized."));
}

TEST(Purchaser, RestoringWorksOnlyOnApplePlatforms) {
  Shopping p;
  p.Frames(5);
  p.purchaser->RestorePurchases();
  EXPECT_TRUE(p.log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
  PlatformServices& table = p.s.w.app.runtime().platform();
  table.runningPlatform = RuntimePlatform::Android;
  p.purchaser->RestorePurchases();
  EXPECT_TRUE(p.log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = Android"));
  table.runningPlatform = RuntimePlatform::IPhonePlayer;
  p.purchaser->RestorePurchases();
  EXPECT_TRUE(p.log.Contains("RestorePurchases started ..."));
  p.Frames(1);
  EXPECT_TRUE(p.Lines("RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
}

// A pack bought on top of the largest count keeps the largest count: the
// sum would wrap to a negative number of revives or hints.
TEST(Purchaser, PacksOnTopOfTheLargestCountStopThere) {
  struct Case {
    const char* product;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Case cases[] = {
      {"consumable_saveme_100", [](int v) { DataManager::instance->SetSaveMe(v); },
       [] { return DataManager::instance->GetSaveMe(); }},
      {"consumable_hint_30", [](int v) { DataManager::instance->SetHintPoint(v); },
       [] { return DataManager::instance->GetHintPoint(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    Shopping p;
    p.Frames(5);
    c.set(INT_MAX - 1);
    p.purchaser->BuyProductID(c.product);
    p.Frames(3);
    EXPECT_EQ(c.get(), INT_MAX);
  }
}
