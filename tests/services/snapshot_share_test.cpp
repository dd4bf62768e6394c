#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/app/HeadlessApp.h"
#include "engine/share/MainThreadDispatcher.h"
#include "engine/share/ShareSheet.h"
#include "support/RecordingShareSheet.h"
#include "engine/view/ScreenCapture.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/UiImage.h"
#include "game/core/GameManager.h"
#include "game/services/Analytic.h"
#include "game/services/SnapshotShare.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

using namespace voxelle;

namespace {

// A screen whose top half is red and bottom half blue, answered at the end
// of the frame with the part asked for.
class SplitScreen : public ScreenCapture, public FrameStage {
 public:
  explicit SplitScreen(Runtime& r) : runtime_(r) {}
  using ScreenCapture::RequestCapture;
  void RequestCapture(Area area, Done done) override {
    pending_.emplace_back(area, std::move(done));
    asked_.push_back(area);
  }
  void EndFrame() override {
    Image img;
    img.width = runtime_.screen().width;
    img.height = runtime_.screen().height;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) img.rgb.insert(img.rgb.end(), {y < img.height / 2 ? std::uint8_t(255) : std::uint8_t(0), 0, y < img.height / 2 ? std::uint8_t(0) : std::uint8_t(255)});
    auto run = std::move(pending_);
    pending_.clear();
    for (auto& [area, done] : run) {
      const Area on = area.On(img.width, img.height);
      done(img.Region(on.x, on.y, on.width, on.height));
    }
  }
  int requests() const { return int(pending_.size()); }
  const std::vector<Area>& asked() const { return asked_; }

 private:
  Runtime& runtime_;
  std::vector<std::pair<Area, Done>> pending_;
  std::vector<Area> asked_;
};

using RecordingSheet = voxelle::testing::RecordingShareSheet;

struct ShareScene {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("voxelle-share-" + std::to_string(::getpid()));
  MainThreadDispatcher dispatcher;
  std::unique_ptr<HeadlessApp> app;
  std::unique_ptr<SplitScreen> screen;
  RecordingSheet sheet;
  MemoryAnalytics events;
  SnapshotShare* share = nullptr;
  SceneObject* panel = nullptr;
  UiImage* preview = nullptr;

  ShareScene() {
    std::filesystem::remove_all(dir);
    RuntimeOptions o = HeadlessApp::DefaultOptions();
    o.dataDir = dir;
    app = std::make_unique<HeadlessApp>(o);
    screen = std::make_unique<SplitScreen>(app->runtime());
    PlatformServices& table = app->runtime().platform();
    table.shareSheet = &sheet;
    table.analytics = &events;
    table.dispatcher = &dispatcher;
    table.screenCapture = screen.get();
    app->runtime().AddStage(&dispatcher);
    app->runtime().AddStage(screen.get());
    Scene& s = app->scene();
    s.CreateObject("Analytic")->AddComponent<Analytic>();
    panel = s.CreateObject("CaptureInGame");
    panel->CreateChild("Card");
    panel->SetActive(false);
    preview = s.CreateObject("Preview")->AddComponent<UiImage>();
    share = s.CreateObject("Share")->AddComponent<SnapshotShare>();
    share->captureInGame = panel;
    share->images = {preview};
    app->Step();
  }
  ~ShareScene() {
    app->scene().Destroy(&share->gameObject());
    app->Step();
    app->runtime().RemoveStage(&dispatcher);
    app->runtime().RemoveStage(screen.get());
    app.reset();
    std::filesystem::remove_all(dir);
  }
};

}  // namespace

TEST(SnapshotShare, TwoQuickPressesMakeOneCaptureAndOnePanel) {
  ShareScene s;
  Analytic::instance->LevelStartLog("W1L1");
  s.app->RunFrames(30);
  s.share->CaptureInGame();
  s.share->CaptureInGame();
  EXPECT_TRUE(s.share->isCaptured());
  s.app->RunSeconds(0.5f);
  EXPECT_EQ(s.share->capturesTaken(), 1);
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_FALSE(s.share->isCaptured());
  EXPECT_EQ(s.preview->sprite, s.share->screenshot);
  ASSERT_EQ(s.events.events.size(), 1u);
  EXPECT_EQ(s.events.events[0].name, "INGAME_CAPTURE");
}

TEST(SnapshotShare, TheSavedPictureIsTheTopSquareOfTheScreen) {
  ShareScene s;
  GameManager::loseGameDelegate.Raise({});  // an automatic capture
  s.app->RunFrames(3);
  EXPECT_TRUE(s.share->isCaptured());  // waits to be shown by the lose screen
  s.share->CaptureInGame();            // refused meanwhile
  s.share->ShowCapture(false);
  s.app->RunFrames(3);
  EXPECT_EQ(s.share->capturesTaken(), 1);
  // Only the square is read, not the whole screen.
  ASSERT_EQ(s.screen->asked().size(), 1u);
  const ScreenCapture::Area asked = s.screen->asked()[0];
  EXPECT_EQ(asked.x, 0);
  EXPECT_EQ(asked.y, 960 - 540);
  EXPECT_EQ(asked.width, 540);
  EXPECT_EQ(asked.height, 540);
  s.share->FinishSaving();
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(SnapshotShare::FilePath().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 540);  // as wide as the portrait screen
  EXPECT_EQ(h, 540);
  // 540 of 960 rows from the top: the first 480 red, the rest blue.
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[size_t(479 * w) * 3], 255);
  EXPECT_EQ(px[size_t(481 * w) * 3 + 2], 255);
  stbi_image_free(px);
  for (const auto& e : s.events.events) EXPECT_NE(e.name, "INGAME_CAPTURE");  // result screens send none
}

TEST(SnapshotShare, ShareHandsOverThePngOnlyOnceOneIsSaved) {
  ShareScene s;
  s.share->Share();
  EXPECT_TRUE(s.sheet.shared.empty());
  s.share->CaptureInGame();
  s.app->RunSeconds(0.5f);
  s.share->Share();
  ASSERT_EQ(s.sheet.shared.size(), 1u);
  EXPECT_EQ(s.sheet.shared[0].filePath, SnapshotShare::FilePath());
  EXPECT_EQ(s.sheet.shared[0].mimeType, "image/png");
  EXPECT_TRUE(s.sheet.shared[0].chooser);
  EXPECT_FALSE(s.panel->activeSelf());
}

TEST(SnapshotShare, ThePictureIsMadeWhenFirstShownAndEachShowingSavesItWhole) {
  ShareScene s;
  s.app->RunFrames(3);
  EXPECT_EQ(s.share->screenshot, nullptr) << "no capture yet, no screen-sized picture held";
  GameManager::loseGameDelegate.Raise({});
  s.app->RunFrames(3);
  // Shown by the result screen, then again (its panel reopened): the second
  // saving must not find the pixels already handed over the first time.
  for (int showing = 1; showing <= 2; ++showing) {
    std::filesystem::remove(SnapshotShare::FilePath());
    s.share->ShowCapture(false);
    s.app->RunFrames(3);
    s.share->FinishSaving();
    ASSERT_NE(s.share->screenshot, nullptr);
    EXPECT_EQ(s.share->screenshot->width(), 540);
    EXPECT_EQ(s.share->screenshot->GetPixel(0, 0).r, 1.f) << "the picture shows what was read";
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(SnapshotShare::FilePath().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "showing " << showing;
    EXPECT_EQ(w, 540) << "showing " << showing;
    EXPECT_EQ(px[0], 255) << "showing " << showing;
    EXPECT_EQ(px[size_t(539 * w) * 3 + 2], 255) << "showing " << showing;
    stbi_image_free(px);
  }
  EXPECT_EQ(s.share->capturesTaken(), 1);
}
