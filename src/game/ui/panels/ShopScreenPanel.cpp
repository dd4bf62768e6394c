/*
 * Builds the shop as a see-through panel in front of the camera's 3D models, or a plain message
 * panel when there is no camera. Both kinds have a button that leads to ShopBack, so the player
 * can leave either one.
 */
#include "game/ui/panels/ShopScreenPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/UiImage.h"
#include "game/shop/ShopPanels.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/FramePanel.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

ShopScreenPanel ShopScreenPanel::Build(SceneObject* root, Camera* camera) {
  ShopScreenPanel out;
  if (camera == nullptr) {
    out.panel = FramePanel::Build(root, "Shop", "Characters", "The shop needs the game's camera.", [] {
                  if (Ui()) Ui()->ShopBack();
                }).panel;
    return out;
  }
  // The background picture stays for its dimming and only stops taking the pointer.
  out.panel = Panel(root, "Shop");
  // Drags on the dimming must reach the carousel: only its buttons take the pointer.
  out.panel->GetComponent<UiImage>()->raycastTarget = false;
  ShopPanels::BuildShopScreen(*out.panel, *camera, /*ownCounter=*/false);
  Button* back = MakeButton(out.panel, "Back", "", {0, 1}, {150, 150}, {110, -110}, kGrey, [] {
    if (Ui()) Ui()->ShopBack();
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  CaptionOnFirstUse(*back, "Back", Side::Below);
  out.panel->SetActive(false);
  // Made from the camera alone and kept apart from the shop panel, so hiding the shop does not
  // affect it.
  out.rescuePanel = ShopPanels::BuildRescuePanel(*camera);
  return out;
}

}  // namespace voxelle
