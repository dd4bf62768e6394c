/*
 * Runs the assembled game on a small world and follows the shop's data to the screen: into the
 * carousel of characters, then into the hint pack buttons, and from a pack button to the store's
 * sheet. The store answers only after some frames, and a label takes its price when it starts. The
 * order of the steps therefore matters: one set of labels is made before the store has answered
 * and the other is shown after.
 */
#include <gtest/gtest.h>

#include "TinyWorld.h"
#include "engine/core/Api.h"
#include "engine/store/PurchasingService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/PricePurchase.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "game/shop/ShopPanels.h"
#include "game/shop/StoreSheet.h"

using namespace voxelle;
using voxelle::testing::GameOptions;
using voxelle::testing::FixtureLevels;
using voxelle::testing::TinyWorld;


// The game's own catalogue and store, in the game as it is assembled.
TEST(ShopScreen, TheGameDataFillsTheCarouselAndThePackButtons) {
  SceneObject* early = nullptr;
  TinyWorld w(FixtureLevels({"game/levels/flat.json"}), GameOptions({}), [&early](Runtime& runtime) {
    // Pack labels that start with the store, before it has told any price.
    early = runtime.scene().CreateObject("Early hints");
    ShopPanels::BuildPackButtons(*early, true);
  });
  ASSERT_NE(store::PurchasingService::Current(), nullptr) << "the stand-in store is installed";
  UIManager& ui = *w.assembly->ui.ui;
  auto* sheet = FindObjectOfType<StoreSheet>(true);
  ASSERT_NE(sheet, nullptr) << "the stand-in store has its sheet";
  w.app.RunFrames(6);  // the store answers and the prices are written
  EXPECT_EQ(early->GetComponentsInChildren<PricePurchase>()[0]->price->text, "Buy")
      << "a label that started before the store keeps its designed text";

  ui.shop->SetActive(true);
  w.app.Step();
  auto* scroll = ui.shop->GetComponentInChildren<ScrollRectSnap_CS>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->characters.size(), CharacterShop::Instance->characters.size() - 3)
      << "the rescued ones stay hidden";
  scroll->ShowCharacterSelected("cat");
  // The price is on the button's first child, so a change to the button's layout breaks this
  // lookup.
  Text* label = scroll->unlockButton->transform().GetChild(0)->gameObject().GetComponent<Text>();
  EXPECT_EQ(label->text, "100 coin");
  EXPECT_EQ(scroll->nameCharacter->text, "Cat");
  ui.shop->SetActive(false);

  ui.PurchaseHintButton();
  w.app.Step();  // labels shown now read the prices the store wrote
  const auto prices = ui.purchaseHintTable->GetComponentsInChildren<PricePurchase>();
  ASSERT_EQ(prices.size(), 3u);
  EXPECT_EQ(prices[2]->price->text, "$2.49") << "read from the price file written at start-up";
  // The price label sits below its button, so the click goes to the parent. The title on the sheet
  // then shows that the first button asked for its own product.
  prices[0]->transform().parent()->gameObject().GetComponent<Button>()->onClick.Raise();
  EXPECT_TRUE(sheet->sheet->activeSelf());
  EXPECT_EQ(sheet->title->text, "10 Hints");
}
