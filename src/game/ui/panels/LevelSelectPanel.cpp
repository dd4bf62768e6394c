/*
 * Builds the world map's 2D layer on a stretched node and hands it back switched off, with a back
 * button that asks for the screen flow at each press.
 */
#include "game/ui/panels/LevelSelectPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

LevelSelectPanel LevelSelectPanel::Build(SceneObject* root) {
  SceneObject* screen = Stretch(root, "LevelSelect");
  Button* back = MakeButton(screen, "Back", "", {0, 1}, {150, 150}, {110, -110}, kGrey, [] {
    if (Ui()) Ui()->WorldMapBack();
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  CaptionOnFirstUse(*back, "Back", Side::Below);
  Label(Node(screen, "WorldName", {0.5f, 1}, {600, 150}, {0, -110}), "", 96, TextAnchor::MiddleCenter, kGold);
  Text* help = Label(Node(screen, "Help", {0.5f, 0}, {1000, 100}, {0, 200}), "Drag to look around, tap a level to play", 44);
  // An alpha of 0.7 keeps the help fainter than the gold title; it is set afterwards because the
  // call above passes no colour.
  help->color = Rgba(1, 1, 1, 0.7f);
  screen->SetActive(false);
  return {screen};
}

}  // namespace voxelle
