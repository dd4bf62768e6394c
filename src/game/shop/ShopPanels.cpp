#include "game/shop/ShopPanels.h"

#include <functional>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/Template.h"
#include "engine/store/StandInStore.h"
#include "engine/view/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/shop/CharacterCatalogue.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/CoinTable.h"
#include "game/shop/NewCharacter.h"
#include "game/shop/PricePurchase.h"
#include "game/shop/Purchaser.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "game/shop/StoreSheet.h"
#include "game/shop/UnlockCharacterUI.h"
#include "game/ui/UiKit.h"

namespace voxelle {

namespace fs = std::filesystem;

namespace {

using namespace uikit;

// The store's sheet looks like the system's own, not like the game.
const Rgba kSheet{0.96f, 0.96f, 0.97f, 1};
const Rgba kInk{0.12f, 0.12f, 0.14f, 1};
const Rgba kSheetBlue{0.20f, 0.48f, 0.95f, 1};
const Rgba kSheetGrey{0.55f, 0.57f, 0.62f, 1};

std::string Title(const std::string& id, bool hints) {
  const auto& packs = hints ? Purchaser::hintPacks : Purchaser::saveMePacks;
  for (const auto& [pid, count] : packs)
    if (pid == id) return std::to_string(count) + (hints ? " hints" : " revives");
  return id;
}

}  // namespace

CharacterShop* ShopPanels::Install(SceneObject& systems, const fs::path& dataDir,
                                  const CharacterCatalogue::Reading& reading) {
  auto* shop = systems.AddComponent<CharacterShop>();
  if (reading.valid())
    CharacterCatalogue::Install(*shop, reading);
  else
    CharacterCatalogue::Install(*shop, dataDir);
  shop->purchaser = systems.AddComponent<Purchaser>();
  return shop;
}

Text* ShopPanels::BuildShopScreen(SceneObject& shopPanel, Camera& camera, bool ownCounter) {
  // The models are 3D: they stand on a strip in front of the camera, which
  // the carousel scrolls; the widgets stay on the panel. The stage carries
  // the scale, so the strip's position and its models' share one unit.
  SceneObject* stage = camera.gameObject().CreateChild("ShopStage");
  stage->transform().SetLocalPosition({0, 0.15f, 6});
  stage->transform().SetLocalScale({0.022f, 0.022f, 0.022f});
  SceneObject* strip = stage->CreateChild("ShopStrip");
  auto* panel = strip->AddComponent<RectTransform>();
  auto* center = stage->CreateChild("ShopCenter")->AddComponent<RectTransform>();

  auto* scroll = shopPanel.AddComponent<ScrollRectSnap_CS>();
  scroll->panel = panel;
  scroll->center = center;
  scroll->itemDistance = 80;
  scroll->speed = 10;
  // A soft spot of light behind the chosen model lifts it off the dimmed menu.
  Picture(Node(&shopPanel, "Spotlight", {0.5f, 0.55f}, {900, 900}), IconFactory::Circle(128), Rgba(1, 0.92f, 0.7f, 0.16f));
  scroll->nameCharacter = FittedLabel(Node(&shopPanel, "CharacterName", {0.5f, 0.3f}, {800, 120}), "", 80, kGold);
  scroll->status = FittedLabel(Node(&shopPanel, "CharacterStatus", {0.5f, 0.3f}, {860, 80}, {0, -90}), "", 48);
  scroll->playButton = &MakeButton(&shopPanel, "PlayCharacter", "Play", {0.5f, 0.2f}, {460, 160}, {}, kGreen, [scroll] {
                          scroll->SaveCharacterSelected();
                        })->gameObject();
  scroll->unlockButton = &MakeButton(&shopPanel, "UnlockCharacter", "", {0.5f, 0.2f}, {460, 160}, {}, kOrange, [] {
                            if (CharacterShop::Instance) CharacterShop::Instance->UnlockCharacterButton();
                          })->gameObject();
  // The price reads as coins: the purse's own icon on the buy button.
  scroll->priceIcon = Node(scroll->unlockButton, "CoinIcon", {0, 0.5f}, {80, 80}, {60, 0});
  Picture(scroll->priceIcon, IconFactory::Coin(64), Rgba::White());
  // Arrows either side: a tap steps to the neighbour, as the arrow keys do.
  const auto step = [&](const char* name, const char* caption, Vec2 anchor, Vec2 pos, IconFactory::Direction d,
                        int by) {
    Button* arrow = MakeButton(&shopPanel, name, "", anchor, {130, 130}, pos, Rgba(0.16f, 0.18f, 0.25f, 0.85f),
                               [scroll, by] { scroll->Step(by); }, IconFactory::Arrow(64, d));
    CaptionOnFirstUse(*arrow, caption, Side::Below);
  };
  step("PreviousCharacter", "Previous", {0, 0.55f}, {100, 0}, IconFactory::Direction::Left, -1);
  step("NextCharacter", "Next", {1, 0.55f}, {-100, 0}, IconFactory::Direction::Right, 1);

  if (!ownCounter) return nullptr;
  SceneObject* counter = Node(&shopPanel, CoinTable::COIN_UI_NAME, {0.5f, 0.88f}, {360, 110});
  Picture(Node(counter, "Icon", {0, 0.5f}, {90, 90}, {55, 0}), IconFactory::Coin(64), Rgba::White(), false);
  SceneObject* amount = Node(counter, "Amount", {0.5f, 0.5f}, {240, 100}, {50, 0});
  return FittedLabel(amount, "0", 64, kGold);
}

std::shared_ptr<Template> ShopPanels::BuildRescuePanel(Camera& camera) {
  SceneObject* point = camera.gameObject().CreateChild("RescuePoint");
  point->transform().SetLocalPosition({0, 0.1f, 4});
  point->transform().SetLocalScale({0.0012f, 0.0012f, 0.0012f});  // the model: half a unit, 4 units ahead

  auto tpl = std::make_shared<Template>("UnlockCharacterUI");
  SceneObject& root = tpl->root();
  root.AddComponent<RectTransform>()->SetStretch();
  // The model is drawn before the interface, so the backdrop only dims the level.
  Picture(&root, nullptr, Rgba(0.02f, 0.02f, 0.05f, 0.5f), true);
  SceneObject* burst = Node(&root, "SunPulse", {0.5f, 0.55f}, {900, 900});
  Picture(burst, IconFactory::Circle(128), Rgba(kGold.r, kGold.g, kGold.b, 0.35f), false);
  SceneObject* text = Node(&root, "Text", {0.5f, 0.25f}, {900, 260});
  FittedLabel(text, "", 80);
  auto* ui = root.AddComponent<UnlockCharacterUI>();
  ui->pointGen = &point->transform();
  ui->text = text;
  return tpl;
}

void ShopPanels::BuildPackButtons(SceneObject& card, bool hints) {
  const auto& packs = hints ? Purchaser::hintPacks : Purchaser::saveMePacks;
  float y = 180;
  for (const auto& [id, count] : packs) {
    const std::string product = id;
    Button* b = MakeButton(&card, id.c_str(), Title(id, hints), {0.5f, 0.5f}, {700, 130}, {0, y}, kBlue, [product, hints] {
      if (auto* p = FindObjectOfType<Purchaser>()) {
        if (hints) p->BuyHint(product);
        else p->BuySaveMe(product);
      }
    });
    SceneObject* tag = Node(&b->gameObject(), "Price", {1, 0.5f}, {200, 100}, {-110, 0});
    auto* price = tag->AddComponent<PricePurchase>();
    price->price = FittedLabel(tag, "Buy", 44, kGold);
    price->keyStore = id;
    y -= 160;
  }
}

StoreSheet* ShopPanels::BuildStoreSheet(SceneObject& canvasRoot, store::StandInStore& stand) {
  SceneObject* host = canvasRoot.CreateChild("StoreSheet");
  host->AddComponent<RectTransform>()->SetStretch();
  auto* sheetUi = host->AddComponent<StoreSheet>();
  SceneObject* dim = host->CreateChild("Sheet");
  dim->AddComponent<RectTransform>()->SetStretch();
  Picture(dim, nullptr, Rgba(0, 0, 0, 0.5f), true);
  SceneObject* card = Node(dim, "Card", {0.5f, 0}, {1040, 620}, {0, 330});
  Picture(card, IconFactory::RoundedRect(260, 155, 24), kSheet, true);
  FittedLabel(Node(card, "Store", {0.5f, 1}, {900, 80}, {0, -60}), "Voxelle Store", 40, kSheetGrey);
  sheetUi->title = FittedLabel(Node(card, "Product", {0.5f, 1}, {900, 110}, {0, -160}), "", 64, kInk);
  sheetUi->price = FittedLabel(Node(card, "Price", {0.5f, 1}, {900, 100}, {0, -270}), "", 60, kInk);
  MakeButton(card, "Buy", "Buy", {0.5f, 0}, {440, 140}, {-235, 110}, kSheetBlue, [sheetUi] { sheetUi->Buy(); });
  MakeButton(card, "Cancel", "Cancel", {0.5f, 0}, {440, 140}, {235, 110}, kSheetGrey, [sheetUi] { sheetUi->Cancel(); });
  sheetUi->sheet = dim;
  sheetUi->Attach(stand);
  return sheetUi;
}

StoreSheet* ShopPanels::BuildStoreSheet(SceneObject& canvasRoot) {
  auto* stand = dynamic_cast<store::StandInStore*>(store::PurchasingService::Current());
  return stand ? BuildStoreSheet(canvasRoot, *stand) : nullptr;
}

NewCharacter* ShopPanels::AddNewCharacterNotice(Button& shopButton) {
  SceneObject& host = shopButton.gameObject();
  SceneObject* icon = Node(&host, "NewCharacterIcon", {1, 1}, {56, 56}, {-12, -12});
  Picture(icon, IconFactory::Circle(48), Rgba(0.95f, 0.25f, 0.30f, 1), false);
  auto* notice = host.AddComponent<NewCharacter>();
  notice->button = &shopButton;
  notice->icon = icon;
  notice->bounceHeight = 12;  // canvas units: visible on a phone
  return notice;
}

}  // namespace voxelle
