// What the interface offers beyond its screens: the step counter, the
// capture button with its share panel, the free-coins video and the restore
// button of the pack offers, as the game's interface builds them.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiWorld.h"
#include <unistd.h>

#include "engine/ads/StandInFallbackNetwork.h"
#include "game/app/GameScene.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/devtools/Autoplay.h"
#include "game/level/LevelLook.h"
#include "engine/ads/StandInRewardedNetwork.h"
#include "engine/core/Log.h"
#include "engine/share/ShareSheet.h"
#include "engine/store/AppPlatform.h"
#include "engine/widgets/UiImage.h"
#include "game/services/Debugger.h"
#include "game/services/MailFeedback.h"
#include "game/services/RewardedAds.h"
#include "game/services/ServicesInstall.h"
#include "game/services/SnapshotShare.h"
#include "support/TestGame.h"
#include "support/RecordingShareSheet.h"

using namespace voxelle;
using voxelle::testing::UiWorld;

namespace {

using RecordingSheet = voxelle::testing::RecordingShareSheet;

// The game as main assembles it, headless, with the shipped worlds.
struct RealGame {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("voxelle-extras-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::unique_ptr<HeadlessApp> app;
  std::unique_ptr<GameAssembly> assembly;
  GameScene game;
  InterfaceScene ui;
  static inline int counter = 0;
  explicit RealGame(const Platform& platform = {}) {
    std::filesystem::remove_all(dir);
    RuntimeOptions o;
    o.dataDir = dir;
    app = std::make_unique<HeadlessApp>(o);
    assembly = std::make_unique<GameAssembly>(app->runtime(), platform, voxelle::testing::GameOptions(voxelle::testing::ShippedWorlds()));
    game = assembly->game;
    ui = assembly->ui;
    app->Step();
    app->RunFrames(70);  // a first launch: w1.0 behind the opening fade
  }
  ~RealGame() {
    assembly.reset();
    app.reset();
    std::filesystem::remove_all(dir);
  }
  SceneObject* At(const std::string& path) {
    Transform* t = &ui.canvas->transform();
    std::size_t from = 0;
    while (t && from <= path.size()) {
      const std::size_t slash = path.find('/', from);
      t = t->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
  }
};

void StartFirstLevel(UiWorld& u) {
  LevelManager::Instance->nextLevel = LevelData("w1", "0");
  u.m().StartGame();
  u.Frames(70);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
}

}  // namespace

TEST(InGameExtras, TheStepCounterCountsSettledRollsAndStartsAgainAtZero) {
  RealGame g;
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  SceneObject* steps = g.At("InGame/Steps/Count");
  ASSERT_NE(steps, nullptr);
  Text* count = steps->GetComponent<Text>();
  EXPECT_TRUE(steps->activeInHierarchy());
  EXPECT_EQ(count->text, "0");
  Autoplay(*g.app, *g.game.camera, *g.game.player).Play("w1", "DD");
  EXPECT_EQ(count->text, "2");
  GameManager::Instance->RePlay();
  EXPECT_EQ(count->text, "0");
}

TEST(InGameExtras, CaptureOpensTheSharePanelWithItsPreviewAndShareHandsOverTheFile) {
  UiWorld u;
  RecordingSheet sheet;
  u.w.app.runtime().platform().shareSheet = &sheet;
  StartFirstLevel(u);
  Button* capture = u.ButtonAt("InGame/Capture");
  ASSERT_NE(capture, nullptr);
  capture->onClick();
  capture->onClick();  // twice quickly: one capture, one panel
  u.Frames(40);
  SceneObject* panel = u.At("SharePanel");
  ASSERT_TRUE(UiWorld::Shown(panel));
  auto* share = u.w.app.scene().FindObjectOfType<SnapshotShare>();
  EXPECT_EQ(share->captureInGame, panel);
  UiImage* preview = u.At("SharePanel/Card/Preview/Shot")->GetComponent<UiImage>();
  EXPECT_NE(preview->sprite, nullptr) << "the preview shows the capture";
  share->FinishSaving();  // encoded in the background
  EXPECT_TRUE(std::filesystem::exists(SnapshotShare::FilePath()));
  u.ButtonAt("SharePanel/Card/Share")->onClick();
  ASSERT_EQ(sheet.shared.size(), 1u);
  EXPECT_EQ(sheet.shared[0].mimeType, "image/png");
  EXPECT_FALSE(UiWorld::Shown(panel));
  // Again, and closed this time; the result screens' previews share too.
  capture->onClick();
  u.Frames(40);
  ASSERT_TRUE(UiWorld::Shown(panel));
  u.ButtonAt("SharePanel/Card/Close")->onClick();
  u.Frames(30);
  EXPECT_FALSE(UiWorld::Shown(panel));
  EXPECT_EQ(share->captureMain, u.At("WinTable/Capture"));
  u.m().winTable->SetActive(true);
  u.ButtonAt("WinTable/Capture")->onClick();
  EXPECT_EQ(sheet.shared.size(), 2u);
  u.w.app.runtime().platform().shareSheet = nullptr;  // it goes before the runtime
}

TEST(InGameExtras, TheRestoreButtonShowsOnApplePlatformsOnlyAndAsksTheStore) {
  for (const bool apple : {false, true}) {
    SCOPED_TRACE(apple ? "iPhone" : "desktop");
    Platform platform;
    platform.runningPlatform = apple ? RuntimePlatform::IPhonePlayer : RuntimePlatform::LinuxPlayer;
    RealGame g(platform);
    for (const char* offer : {"PurchaseTable/Card/Restore", "PurchaseHintTable/Card/Restore"}) {
      SceneObject* restore = g.At(offer);
      ASSERT_NE(restore, nullptr) << offer;
      EXPECT_EQ(restore->activeSelf(), apple) << offer;
    }
    if (apple) {
      g.ui.ui->PurchaseCoinButton();
      LogCapture log;
      g.At("PurchaseTable/Card/Restore")->GetComponent<Button>()->onClick();
      g.app->RunFrames(10);
      EXPECT_TRUE(log.Contains("RestorePurchases started")) << "the store is asked to restore";
    }
  }
}

TEST(InGameExtras, TheFreeCoinsOfferPlaysAVideoAndPaysTenCoins) {
  StandInRewardedNetwork primary;
  StandInFallbackNetwork fallback;
  primary.loadDelayFrames = 2;
  fallback.fill = AdFill::NeverLoads;
  // The advert services exist before the interface, as in the game.
  voxelle::testing::UiServices services;
  voxelle::testing::TinyWorld w{{voxelle::testing::Walk()}};
  services.Install(w.app.runtime());
  w.app.runtime().platform().primaryAds = &primary;
  w.app.runtime().platform().fallbackAds = &fallback;
  w.app.runtime().AddStage(&primary);
  w.app.runtime().AddStage(&fallback);
  ServiceSettings settings;
  settings.adRewardIdOther = "ca-app-pub-0000000000000000/1000000002";
  settings.fallbackGameIdOther = "1000002";
  RewardedAds* ads = ServicesInstall::Install(w.app.scene(), settings).rewardedAds;
  SceneObject* log = w.app.scene().CreateObject("Debugger");
  log->AddComponent<Text>();
  log->AddComponent<Debugger>();
  InterfaceScene ui = InterfaceScene::Build(w.app.scene(), InterfaceScene::Options{});
  w.app.RunFrames(10);
  ASSERT_NE(ads->bonus, nullptr);
  Button* offer = ads->bonus->GetComponent<Button>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(ui.feedback->coinFree, offer) << "the feedback form disables it with its send button";
  ui.ui->About();
  w.app.RunFrames(70);
  ASSERT_TRUE(ads->bonus->activeInHierarchy()) << "offered on the about panel";
  ads->LoadAd();
  w.app.RunFrames(10);
  const int before = DataManager::instance->GetCoin();
  offer->onClick();
  EXPECT_FALSE(ads->bonus->activeSelf()) << "the offer goes at once";
  w.app.RunUntil([&] { return primary.overlay().visible(); }, 60);
  w.app.RunUntil([&] { return !primary.overlay().visible(); }, 1200);
  w.app.RunSeconds(1.f);
  EXPECT_EQ(DataManager::instance->GetCoin(), before + 10);
  w.app.runtime().RemoveStage(&primary);
  w.app.runtime().RemoveStage(&fallback);
}
