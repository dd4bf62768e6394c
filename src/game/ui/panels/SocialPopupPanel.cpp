/*
 * Builds the yes/no prompt under a stretched holder, which also carries the SocialPopupUI that is
 * returned.
 */
#include "game/ui/panels/SocialPopupPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "game/services/SocialPopupUI.h"
#include "game/ui/UiKit.h"

namespace voxelle {

using namespace uikit;

SocialPopupPanel SocialPopupPanel::Build(SceneObject* root) {
  SceneObject* holder = Stretch(root, "SocialPopup");
  SceneObject* popup = Panel(holder, "Popup");
  SceneObject* card = Card(popup, "Card", {860, 700});
  Picture(Node(card, "Star", {0.5f, 1}, {150, 150}, {0, 0}), IconFactory::Circle(96), kGold);
  // The text and both answers hang from the popup, not from the card, so they are its direct
  // children; moving them under the card would change where they are found by name.
  Text* text = FittedLabel(Node(popup, "Text", {0.5f, 0.5f}, {760, 260}, {0, 70}), "", 64);
  text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  // The prompt wires its own answers when it opens.
  MakeButton(popup, "Yes", "Yes", {0.5f, 0.5f}, {340, 150}, {-190, -200}, kGreen, [] {});
  MakeButton(popup, "No", "No", {0.5f, 0.5f}, {340, 150}, {190, -200}, kGrey, [] {});
  return {holder->AddComponent<SocialPopupUI>()};
}

}  // namespace voxelle
