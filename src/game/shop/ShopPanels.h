#pragma once
// Builds the shop's scene parts: its systems, the carousel's widgets inside
// the screen flow's shop panel, the rescue panel template, the pack buttons
// of the purchase panels and the stand-in store's confirmation sheet.
#include <filesystem>
#include <memory>

#include "game/shop/CharacterCatalogue.h"

namespace voxelle {

class Button;
class Camera;
class NewCharacter;
class CharacterShop;
class SceneObject;
class ScrollRectSnap_CS;
class StoreSheet;
class Template;
class Text;
namespace store {
class StandInStore;
}

class ShopPanels {
 public:
  // Adds the shop, its catalogue from `dataDir` and the purchase controller
  // to `systems`; the controller buys through the platform's store.
  // With a valid `reading` (CharacterCatalogue::ReadAside) the catalogue
  // is taken from it instead.
  static CharacterShop* Install(SceneObject& systems, const std::filesystem::path& dataDir,
                                const CharacterCatalogue::Reading& reading = {});

  // Fills the screen flow's shop panel: name, play and unlock buttons and the
  // coin counter "CoinUImain"; the models ride a strip in front of `camera`.
  // Returns the counter's text, for the screen flow's coin counters. Without
  // `ownCounter` the screen flow's counter serves the shop: none is built,
  // and null is returned.
  static Text* BuildShopScreen(SceneObject& shopPanel, Camera& camera, bool ownCounter = true);
  // The rescue panel for UIManager::unlockCharacterUI; the model shows in front of `camera`.
  static std::shared_ptr<Template> BuildRescuePanel(Camera& camera);
  // One button per pack (hints or revives) with its price label, in `card`.
  static void BuildPackButtons(SceneObject& card, bool hints);
  // The confirmation sheet over everything under `canvasRoot`, driven by `store`.
  static StoreSheet* BuildStoreSheet(SceneObject& canvasRoot, store::StandInStore& store);
  // The same for the platform's store; null when that is no stand-in.
  static StoreSheet* BuildStoreSheet(SceneObject& canvasRoot);
  // The bouncing new-character icon on the menu's shop button.
  static NewCharacter* AddNewCharacterNotice(Button& shopButton);
};

}  // namespace voxelle
