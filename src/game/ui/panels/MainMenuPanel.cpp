#include "game/ui/panels/MainMenuPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Text.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

MainMenuPanel MainMenuPanel::Build(SceneObject* root) {
  MainMenuPanel p;
  SceneObject* main = Stretch(root, "Main");
  Label(Node(main, "Title", {0.5f, 0.72f}, {1000, 220}), "Voxelle", 170, TextAnchor::MiddleCenter, kGold);
  Label(Node(main, "Subtitle", {0.5f, 0.72f}, {1000, 80}, {0, -150}), "roll the cube home", 52);
  MakeButton(main, "Play", "Play", {0.5f, 0.45f}, {560, 190}, {}, kGreen, [] {
    if (Ui()) Ui()->OpenWorldMap();
  });
  p.main = main;

  SceneObject* bottom = Node(root, "ButtonsBottom", {0.5f, 0}, {1080, 200}, {0, 170});
  p.shopButton = MakeButton(bottom, "Shop", "Shop", {0.5f, 0.5f}, {300, 150}, {-340, 0}, kOrange, [] {
    if (Ui()) Ui()->OpenShop();
  });
  MakeButton(bottom, "Options", "Options", {0.5f, 0.5f}, {300, 150}, {0, 0}, kBlue, [] {
    if (Ui()) Ui()->OptionButton();
  });
  MakeButton(bottom, "About", "About", {0.5f, 0.5f}, {300, 150}, {340, 0}, kGrey, [] {
    if (Ui()) Ui()->About();
  });
  p.buttonsBottom = bottom;
  return p;
}

}  // namespace voxelle
