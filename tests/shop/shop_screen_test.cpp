#include <gtest/gtest.h>

#include "TinyWorld.h"
#include "engine/store/StandInStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/PricePurchase.h"
#include "game/shop/Purchaser.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "game/shop/ShopPanels.h"
#include "game/shop/StoreSheet.h"

using namespace voxelle;
using voxelle::testing::LevelBuilder;
using voxelle::testing::TinyWorld;

namespace {
std::shared_ptr<Template> Flat() {
  LevelBuilder b;
  b.Floor(0, 0, 0, 0);
  b.PlayerPoint(0, 0);
  return b.Build();
}
}  // namespace

// The game's own catalogue and store, built the way the game scene builds them.
TEST(ShopScreen, TheGameDataFillsTheCarouselAndThePackButtons) {
  store::PurchasingService::Install(nullptr);
  {
    TinyWorld w({Flat()});
    Scene& s = w.app.scene();
    SceneObject* systems = s.CreateObject("Shop systems");
    CharacterShop* shop = ShopPanels::Install(*systems, VOXELLE_GAME_DATA_DIR);
    ASSERT_NE(store::PurchasingService::Current(), nullptr) << "the stand-in store is installed";
    SceneObject* canvas = s.CreateObject("Canvas");
    SceneObject* shopPanel = canvas->CreateChild("Shop");
    shopPanel->SetActive(false);
    Text* coins = ShopPanels::BuildShopScreen(*shopPanel, *w.camera);
    StoreSheet* sheet = ShopPanels::BuildStoreSheet(*canvas);
    ASSERT_NE(sheet, nullptr);
    SceneObject* early = canvas->CreateChild("Early hints");
    ShopPanels::BuildPackButtons(*early, true);
    w.app.RunFrames(6);  // the shop starts and the store answers
    SceneObject* hintCard = canvas->CreateChild("Hints");
    ShopPanels::BuildPackButtons(*hintCard, true);
    w.app.Step();  // later labels read the prices the store wrote
    EXPECT_EQ(early->GetComponentsInChildren<PricePurchase>()[0]->price->text, "Buy")
        << "a label that started before the store keeps its designed text";

    shopPanel->SetActive(true);
    w.app.Step();
    ASSERT_NE(s.Find(CoinTable::COIN_UI_NAME), nullptr) << "the purse shakes the shop's counter";
    EXPECT_EQ(coins->gameObject().parent(), s.Find(CoinTable::COIN_UI_NAME));
    auto* scroll = shopPanel->GetComponent<ScrollRectSnap_CS>();
    EXPECT_EQ(scroll->characters.size(), shop->characters.size() - 3) << "the rescued ones stay hidden";
    scroll->ShowCharacterSelected("cat");
    Text* label = scroll->unlockButton->transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->text, "100 coin");
    EXPECT_EQ(scroll->nameCharacter->text, "Cat");

    const auto prices = hintCard->GetComponentsInChildren<PricePurchase>();
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(prices[2]->price->text, "$2.49") << "read from the price file written at start-up";
    hintCard->transform().GetChild(0)->gameObject().GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(sheet->sheet->activeSelf());
    EXPECT_EQ(sheet->title->text, "10 Hints");
  }
  store::PurchasingService::Install(nullptr);
}
