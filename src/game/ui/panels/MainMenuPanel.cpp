/*
 * Builds the main menu as two separate branches under the root: Main, with the title and Play, and
 * the bottom row of buttons. Switching one branch off leaves the other showing, so both are
 * returned, along with the shop button. Places are first set for a tall screen, then
 * AlternateLayout components get a second set for a wide one.
 */
#include "game/ui/panels/MainMenuPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "game/ui/AlternateLayout.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

namespace {

// The game's name as a sign: gold letters over a deep drop shadow, on a
// ribbon that carries the line under it.
void BuildTitle(SceneObject* main) {
  SceneObject* title = Node(main, "Title", {0.5f, 0.8f}, {1000, 320}, {0, -20});
  // Made before the gold name so that it lies behind it, 6 units to the right and 12 lower (42
  // against 54).
  Label(Node(title, "Shadow", {0.5f, 0.5f}, {1000, 220}, {6, 42}), "Voxelle", 170, TextAnchor::MiddleCenter,
        Rgba(0.10f, 0.12f, 0.24f, 0.55f));
  Label(Node(title, "Name", {0.5f, 0.5f}, {1000, 220}, {0, 54}), "Voxelle", 170, TextAnchor::MiddleCenter, kGold);
  SceneObject* ribbon = Node(title, "Ribbon", {0.5f, 0.5f}, {560, 84}, {0, -100});
  // The picture is made at a quarter of the node's size: 560 by 84 gives 140 by 21.
  Picture(ribbon, IconFactory::RoundedRect(140, 21, 10), Rgba(0.13f, 0.15f, 0.22f, 0.72f));
  Label(Stretch(ribbon, "Subtitle"), "roll the cube home", 48, TextAnchor::MiddleCenter, Rgba(1, 1, 1, 0.92f));
}

}  // namespace

MainMenuPanel MainMenuPanel::Build(SceneObject* root) {
  MainMenuPanel p;
  SceneObject* main = Stretch(root, "Main");
  BuildTitle(main);
  MakeLabelledButton(main, "Play", "Play", {0.5f, 0.24f}, {560, 190}, {}, kGreen, [] {
    if (Ui()) Ui()->OpenWorldMap();
  }, IconFactory::Play(96));
  p.main = main;

  SceneObject* bottom = Node(root, "ButtonsBottom", {0.5f, 0}, {1080, 200}, {0, 170});
  // Buttons 300 wide at steps of 340 leave gaps of 40, so the three take 980 of the row's 1080
  // units.
  p.shopButton = MakeLabelledButton(bottom, "Shop", "Shop", {0.5f, 0.5f}, {300, 170}, {-340, 0}, kOrange, [] {
    if (Ui()) Ui()->OpenShop();
  }, IconFactory::Bag(64), true);
  MakeLabelledButton(bottom, "Options", "Options", {0.5f, 0.5f}, {300, 170}, {0, 0}, kBlue, [] {
    if (Ui()) Ui()->OptionButton();
  }, IconFactory::Gear(64), true);
  MakeLabelledButton(bottom, "About", "About", {0.5f, 0.5f}, {300, 170}, {340, 0}, kGrey, [] {
    if (Ui()) Ui()->About();
  }, IconFactory::Info(64), true);
  p.buttonsBottom = bottom;
  // A landscape screen is wide, not tall: the title on the left, the buttons on the right.
  auto* wide = main->AddComponent<AlternateLayout>();
  // Found by name: if the node is renamed in BuildTitle, the title quietly gets no wide-screen
  // place.
  if (Transform* title = main->transform().Find("Title")) wide->Add(&title->gameObject(), {{0.2f, 0.62f}, {1000, 320}, {}});
  if (Transform* play = main->transform().Find("Play")) wide->Add(&play->gameObject(), {{0.8f, 0.68f}, {560, 190}, {}});
  // The row is not under Main, so it carries its own layout component, with itself as the thing to
  // move.
  bottom->AddComponent<AlternateLayout>()->Add(bottom, {{0.8f, 0.47f}, {1080, 200}, {}});
  return p;
}

}  // namespace voxelle
