#include "game/ui/InterfaceScene.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/view/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasScaler.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/hints/InstallHints.h"
#include "game/services/RewardedAds.h"
#include "game/services/SnapshotShare.h"
#include "game/shop/ShopPanels.h"
#include "game/ui/CustomScaleUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/panels/AboutPanel.h"
#include "game/ui/panels/FramePanel.h"
#include "game/ui/panels/InGamePanel.h"
#include "game/ui/panels/InterfaceOverlay.h"
#include "game/ui/panels/LevelSelectPanel.h"
#include "game/ui/panels/LosePanel.h"
#include "game/ui/panels/MainMenuPanel.h"
#include "game/ui/panels/OptionsPanel.h"
#include "game/ui/panels/PanelActions.h"
#include "game/ui/panels/ShopScreenPanel.h"
#include "game/ui/panels/SocialPopupPanel.h"
#include "game/ui/panels/TutorialOverlays.h"
#include "game/ui/panels/WinPanel.h"
#include "game/worldmap/MoreWorlds.h"

namespace voxelle {

using panels::Ui;

namespace {

// The social and store pages the menus open.
void ApplyLinks(UIManager& ui, const InterfaceScene::Options& options) {
  const ServiceSettings links =
      options.links ? *options.links : ServiceSettings::Load(WorldCatalogue::FindDataDir({}) / "settings.json");
  ui.facebookPage = links.facebookPage;
  ui.twitterPage = links.twitterPage;
  ui.storePageAndroid = links.storeAndroid;
  ui.storePageApple = links.storeApple;
  ui.storePageOther = links.storeDesktop;
}

// The revive and hint packs, each on a panel of its own.
std::pair<FramePanel, FramePanel> BuildPurchasePanels(SceneObject* root, UIManager& ui) {
  const FramePanel revives = FramePanel::Build(root, "PurchaseTable", "Revives", "No revive left.\nA pack brings more.", [] {
    if (Ui()) Ui()->PurchaseBack();
  });
  const FramePanel hints = FramePanel::Build(root, "PurchaseHintTable", "Hints", "No hint left.\nA pack brings more.", [] {
    if (Ui()) Ui()->PurchaseHintBack();
  });
  ui.purchaseTable = revives.panel;
  ui.purchaseHintTable = hints.panel;
  return {revives, hints};
}

}  // namespace

bool InterfaceScene::DebugOverlaysFromEnvironment() {
  const char* v = std::getenv("VOXELLE_DEBUG_OVERLAYS");
  return v != nullptr && std::string_view(v) == "1";
}

InterfaceScene InterfaceScene::Build(Scene& scene) {
  Options o;
  o.debugOverlays = DebugOverlaysFromEnvironment();
  return Build(scene, o);
}

InterfaceScene InterfaceScene::Build(Scene& scene, Options options) {
  InterfaceScene s;
  s.ui = scene.FindObjectOfType<UIManager>(true);
  if (s.ui == nullptr) s.ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
  UIManager& ui = *s.ui;
  ApplyLinks(ui, options);

  SceneObject* root = scene.CreateObject("Canvas");
  s.canvas = root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  root->AddComponent<CustomScaleUI>();

  const MainMenuPanel menu = MainMenuPanel::Build(root);
  ui.main = menu.main;
  ui.buttonsBottom = menu.buttonsBottom;
  ui.levelSelect = LevelSelectPanel::Build(root).screen;
  MoreWorlds::Build(root, ui);
  const InGamePanel inGame = InGamePanel::Build(root);
  ui.inGame = inGame.inGame;
  ui.contentInventory = inGame.inventoryBar;
  ui.itemInventory = inGame.inventoryItem;
  ui.rotationCamera = inGame.rotationControl;
  ui.coinText = inGame.coinCounter;
  ui.coinTexts.push_back(inGame.coinCount);
  s.titleCard = inGame.titleCard;
  const LosePanel lose = LosePanel::Build(root);
  ui.gameOverTable = lose.panel;
  if (RewardedAds::instance) RewardedAds::instance->buttonVideo = lose.videoButton;
  const WinPanel win = WinPanel::Build(root);
  ui.winTable = win.panel;
  s.winUI = win.win;
  const AboutPanel about = AboutPanel::Build(root, options.feedbackEndpoint);
  ui.aboutTable = about.panel;
  s.feedback = about.feedback;

  const ShopScreenPanel shop = ShopScreenPanel::Build(root, Camera::main());
  ui.shop = shop.panel;
  if (shop.rescuePanel) {
    // One counter in the shop: the game's own, drawn above the shop's dimming.
    ui.coinText->SetSiblingIndex(ui.shop->GetSiblingIndex() + 1);
    ui.unlockCharacterUI = shop.rescuePanel;
  }
  const auto [revives, hints] = BuildPurchasePanels(root, ui);
  const OptionsPanel optionsPanel = OptionsPanel::Build(root);
  ui.optionTable = optionsPanel.panel;
  s.options = optionsPanel.options;
  ShopPanels::BuildPackButtons(*hints.card, true);
  ShopPanels::BuildPackButtons(*revives.card, false);
  ShopPanels::AddNewCharacterNotice(*menu.shopButton);
  AddHintCounter(inGame.hintButton->gameObject());
  TutorialOverlays::BuildGuides(*inGame.inGame);

  const InterfaceOverlay overlay = InterfaceOverlay::Build(scene, options.debugOverlays);
  s.overlayCanvas = overlay.canvas;
  s.fade = overlay.fade;
  ui.fade = overlay.fade;
  ShopPanels::BuildStoreSheet(*overlay.root);
  s.social = SocialPopupPanel::Build(root).social;
  // Wins and losses take a square screenshot of the top of the screen into the data folder.
  scene.CreateObject("Snapshot")->AddComponent<SnapshotShare>();
  return s;
}

}  // namespace voxelle
