#include "game/ui/panels/InGamePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/camera/CameraController.h"
#include "game/shop/CoinTable.h"
#include "game/ui/GamePictures.h"
#include "game/ui/LevelNameUI.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"
#include "game/ui/panels/RotationControl.h"
#include "game/ui/panels/TutorialOverlays.h"

namespace voxelle {

using namespace uikit;
using panels::Game;
using panels::Ui;

namespace {

// The camera-lock button under the home button: an open eye while the
// camera follows the cube, a struck-through one while it is locked.
void BuildEyeButton(SceneObject* inGame) {
  const IconButton eye = MakeIconButton(inGame, "Eye", {0, 1}, {130, 130}, {110, -275}, Rgba(0.16f, 0.18f, 0.25f, 0.85f), [] {
    if (CameraController::Instance) CameraController::Instance->ToggleEye();
  }, IconFactory::Eye(64));
  // An icon alone does not say what it does: a caption under it.
  Text* caption = Label(Node(inGame, "EyeCaption", {0, 1}, {170, 56}, {110, -368}), "View", 44);
  caption->color = Rgba(1, 1, 1, 0.85f);
  caption->raycastTarget = false;
  CameraController* camera = CameraController::Instance;
  if (camera == nullptr) return;
  // The controller swaps the button's picture, so the picture is what the button tints.
  eye.button->targetGraphic = Ref<Graphic>(eye.icon);
  camera->ActiveCameraButton = eye.icon->sprite;
  camera->DeactiveCameraButton = GamePictures::ClosedEye(64);
  camera->EyeButton = eye.button;
}

// The title card: the level's name on a band, faded out after a moment.
LevelNameUI* BuildTitleCard(SceneObject* root, SceneObject* inGame) {
  SceneObject* card = root->CreateChild("LevelName");
  auto* rt = card->AddComponent<RectTransform>();
  // Just under the step counter, between the view and share buttons, so the
  // level below it can have most of the screen and no counter is covered.
  rt->anchorMin = {0.2f, 1};
  rt->anchorMax = {0.8f, 1};
  rt->sizeDelta = {0, 110};
  rt->SetAnchoredPosition({0, -345});
  auto* title = card->AddComponent<LevelNameUI>();
  title->backGround = Picture(card, nullptr, Rgba(0, 0, 0, 0.45f));
  title->backgroundColor = Rgba(0, 0, 0, 0.45f);
  title->levelName = Label(Stretch(card, "Name"), "", 84);
  title->startColor = Rgba::White();
  title->endColor = Rgba(1, 1, 1, 0);
  card->SetParent(inGame, false);
  return title;
}

// The coin counter; its content is the counter the shop shakes when the purse is short.
SceneObject* BuildCoinCounter(SceneObject* root, Text*& count) {
  SceneObject* coins = Node(root, "CoinText", {0.5f, 1}, {360, 130}, {0, -110});
  SceneObject* pill = Stretch(coins, CoinTable::COIN_UI_NAME);
  Picture(pill, IconFactory::RoundedRect(90, 32, 14), Rgba(0, 0, 0, 0.45f));
  Picture(Node(pill, "Coin", {0, 0.5f}, {90, 90}, {70, 0}), IconFactory::Coin(64), Rgba::White());
  count = Label(Node(pill, "Count", {0.5f, 0.5f}, {220, 110}, {40, 0}), "0", 70, TextAnchor::MiddleCenter, kGold);
  return coins;
}

}  // namespace

InGamePanel InGamePanel::Build(SceneObject* root) {
  InGamePanel p;
  SceneObject* inGame = Stretch(root, "InGame");
  Button* home = MakeButton(inGame, "Home", "", {0, 1}, {150, 150}, {110, -110}, kGrey, [] {
    if (Ui()) Ui()->Exit(false);
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  CaptionOnFirstUse(*home, "Menu", Side::Right);
  p.hintButton = MakeButton(inGame, "Hint", "", {1, 1}, {150, 150}, {-110, -110}, kOrange, [] {
    if (Game()) Game()->UseHint();
  }, IconFactory::HintBulb(64));
  CaptionOnFirstUse(*p.hintButton, "Hint", Side::Left);
  BuildEyeButton(inGame);

  // The collected key items, one icon each.
  SceneObject* bar = Node(inGame, "Inventory", {0, 0}, {600, 110}, {330, 300});
  auto* layout = bar->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 16;
  layout->childAlignment = TextAnchor::MiddleLeft;
  p.inventoryBar = bar;
  auto item = std::make_shared<Template>("Item");
  item->root().AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {90, 90});
  Picture(&item->root(), IconFactory::RoundedRect(45, 45, 10), kGold);
  p.inventoryItem = item;

  p.titleCard = BuildTitleCard(root, inGame);
  p.inGame = inGame;

  p.rotationControl = RotationControl::Build(root);
  p.coinCounter = BuildCoinCounter(root, p.coinCount);
  // Built while shown, so the notices listen from the start: the run's first
  // level starts before the in-game interface is first shown.
  TutorialOverlays::BuildNotices(*inGame);
  inGame->SetActive(false);
  p.rotationControl->SetActive(false);
  p.coinCounter->SetActive(false);
  return p;
}

}  // namespace voxelle
