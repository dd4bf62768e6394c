/*
 * Tests that the game assembly fills its runtime's table of platform services, empties it when it
 * goes, and leaves nothing behind for another runtime. Most of the work is done by AssembledGame,
 * which builds a headless app and a game on a given Platform. The tests then compare that
 * runtime's table with what global lookups such as Services() return while runtimes are nested,
 * destroyed and created anew. The last test uses the same setup to check the wording of the
 * guides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Api.h"
#include "engine/share/ShareSheet.h"
#include "engine/store/AppPlatform.h"
#include "engine/store/StandInStore.h"
#include "engine/tween/Tweener.h"
#include "engine/view/ScreenCapture.h"
#include "engine/widgets/Clipboard.h"
#include "engine/widgets/FixedFontMetrics.h"
#include "engine/widgets/Text.h"
#include "game/app/GameAssembly.h"
#include "game/hints/Guides.h"
#include "game/hints/LevelGuides.h"
#include "game/shop/Purchaser.h"
#include "support/FakeWebClient.h"
#include "support/TempDir.h"

using namespace voxelle;

namespace {

// Every entry of the table, as Missing() names them when none is installed.
const std::vector<std::string> kEveryEntry = PlatformServices{}.Missing();

// Reports success for each request and does nothing with it.
struct KeptShares : ShareSheet {
  bool Share(const ShareRequest&, std::string*) override { return true; }
};
// Drops the request, so the Done callback is never called.
struct NoPictures : ScreenCapture {
  void RequestCapture(Area, Done) override {}
};

// What a window program hands the game, each a stand-in the test can recognise.
struct WindowPieces {
  // The Platform built in the test points at these members, so they have to outlive each game that
  // uses it.
  SilentAudio audio;
  FakeWebClient web;
  KeptShares share;
  NoPictures capture;
  FixedFontMetrics font;
  MemoryClipboard clipboard;
};

// The game as the program assembles it, in a fresh data folder.
struct AssembledGame {
  voxelle::testing::TempDir dir;
  std::unique_ptr<HeadlessApp> app;
  std::unique_ptr<GameAssembly> game;
  explicit AssembledGame(const Platform& platform) {
    RuntimeOptions o;
    o.dataDir = dir.path;
    // The app comes first because the assembly is built on its runtime.
    app = std::make_unique<HeadlessApp>(o);
    GameAssembly::Options options;
    options.gameData = VOXELLE_GAME_DATA_DIR;
    std::string error;
    // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failed load
    // is recorded and construction goes on.
    EXPECT_TRUE(GameAssembly::LoadWorlds({}, options.gameData, options.worlds, error)) << error;
    // The options are moved away here, so the worlds must have been loaded into them before.
    game = std::make_unique<GameAssembly>(app->runtime(), platform, std::move(options));
    app->Step();
  }
  ~AssembledGame() {
    // The game goes while the runtime it was built on still exists, and the data folder, a member
    // declared earlier, goes last. A test may already have reset either pointer, which does no
    // harm.
    game.reset();
    app.reset();
  }
  // The table belongs to the app's runtime, so this may be called after game is reset but not
  // after app is.
  PlatformServices& table() { return app->runtime().platform(); }
};

TEST(PlatformTable, TheAssemblyInstallsEveryServiceForWindowAndWindowLessPlatforms) {
  WindowPieces window;
  FakeWebClient headlessWeb;
  struct Case {
    const char* name;
    Platform platform;
    std::vector<std::string> missing;  // what the game goes without
    // Extra checks for one platform, run while its game is alive.
    std::function<void(const PlatformServices&)> check;
  };
  Platform windowPlatform;
  windowPlatform.audio = &window.audio;
  windowPlatform.web = &window.web;
  windowPlatform.shareSheet = &window.share;
  windowPlatform.screenCapture = &window.capture;
  windowPlatform.font = &window.font;
  windowPlatform.clipboard = &window.clipboard;
  Platform headless;  // as the program's --headless: a web client, nothing else
  headless.web = &headlessWeb;
  // The last case shows that of all the services only the web client is reported missing when the
  // platform offers nothing.
  const std::vector<Case> cases = {
      {"window", windowPlatform, {},
       [&](const PlatformServices& t) {
         // Comparing addresses proves that the very object handed in was installed, not a
         // replacement.
         EXPECT_EQ(t.audio, &window.audio);
         EXPECT_EQ(t.web, &window.web);
         EXPECT_EQ(t.shareSheet, &window.share);
         EXPECT_EQ(t.screenCapture, &window.capture);
         EXPECT_EQ(t.font, &window.font);
         EXPECT_EQ(t.clipboard, &window.clipboard);
       }},
      {"headless", headless, {},
       [&](const PlatformServices& t) {
         EXPECT_EQ(t.web, &headlessWeb);
         EXPECT_NE(t.audio, nullptr) << "a silent device stands in";
       }},
      {"nothing at all", Platform{}, {"web"}, [](const PlatformServices&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so nothing installed for one platform can satisfy the checks of
    // the next.
    AssembledGame g(c.platform);
    EXPECT_EQ(g.table().Missing(), c.missing);
    c.check(g.table());
    EXPECT_EQ(&Services(), &g.table()) << "the game reaches the table of its own runtime";
    // Only the assembly goes; the app stays alive, so its table can still be read.
    g.game.reset();
    EXPECT_EQ(g.table().Missing(), kEveryEntry) << "the assembly empties the table as it goes";
  }
}

TEST(PlatformTable, ASecondRuntimeSeesNoneOfTheFirstOnesServices) {
  FakeWebClient web;
  Platform platform;
  platform.web = &web;
  AssembledGame first(platform);
  // Without this the test could pass with a first game that never installed anything.
  ASSERT_TRUE(first.table().Missing().empty());
  {
    // A bare app with no assembly, created while the first game is still running.
    HeadlessApp second;
    EXPECT_EQ(second.runtime().platform().Missing(), kEveryEntry);
    EXPECT_EQ(Services().web, nullptr) << "the web client is the first game's only";
  }
  EXPECT_EQ(Services().web, &web) << "the first game's table is back once the second runtime goes";
  // Ends the first game in the same order as its destructor, so that the last runtime is created
  // with no other alive.
  first.game.reset();
  first.app.reset();
  HeadlessApp later;
  EXPECT_EQ(later.runtime().platform().Missing(), kEveryEntry);
}

// The stand-in store of the game that is running, null without one.
store::StandInStore* RunningStore() {
  // The cast also gives null when there is no current store or it is of another type.
  return dynamic_cast<store::StandInStore*>(store::PurchasingService::Current());
}

// A game leaves a purchase waiting on its store's sheet, an icon bouncing
// and the platform an iPhone; no later runtime inherits any of it.
TEST(PlatformTable, TheStoreTheRunningPlatformAndTheTweensGoWithTheirRuntime) {
  Platform iphone;
  iphone.runningPlatform = RuntimePlatform::IPhonePlayer;
  // Used at three moments: beside the first game, after it, and in a later one. The trace names
  // the moment in a failure message.
  const auto expectNothingOfTheFirst = [](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(AppPlatform::Current(), BuildPlatform());
    EXPECT_EQ(Tweener::Find(), nullptr);
    // A later game may have a store of its own, so a store is allowed here as long as no sheet is
    // waiting on it.
    if (store::StandInStore* stand = RunningStore()) {
      EXPECT_EQ(stand->pendingSheet(), nullptr) << "a store of its own, with no purchase waiting";
    }
  };
  {
    AssembledGame first(iphone);
    first.app->RunFrames(5);  // the store starts up
    // Fatal on failure, because the store is dereferenced below.
    ASSERT_NE(RunningStore(), nullptr);
    EXPECT_EQ(AppPlatform::Current(), RuntimePlatform::IPhonePlayer);
    FindObjectOfType<Purchaser>()->BuyHint("consumable_hint_10");
    // Makes sure there is a waiting purchase to leak; otherwise the later checks would prove
    // nothing.
    ASSERT_NE(RunningStore()->pendingSheet(), nullptr) << "the purchase waits for the player";
    SceneObject* icon = first.app->scene().CreateObject("Icon");
    Tweener::Current().MoveBy(*icon, {0, 1, 0}, 0.5f, Ease::InOutQuad, LoopType::PingPong);
    {
      // Lives only in this inner block, so the checks after it see the first runtime as the
      // current one again.
      HeadlessApp second;
      EXPECT_EQ(RunningStore(), nullptr) << "a bare runtime has no store";
      expectNothingOfTheFirst("beside the first");
    }
    EXPECT_EQ(Tweener::Find()->Count(), 1u) << "the first game's tweens are back with its runtime";
    EXPECT_EQ(AppPlatform::Current(), RuntimePlatform::IPhonePlayer);
  }
  // The first game went out of scope above, so no runtime exists at this point.
  expectNothingOfTheFirst("without a runtime");
  AssembledGame later{Platform{}};
  // Gives the new store time to start. With the assertion below it makes sure that the sheet check
  // is not skipped for lack of a store.
  later.app->RunFrames(5);
  ASSERT_NE(RunningStore(), nullptr);
  expectNothingOfTheFirst("in a later game");
}

}  // namespace

namespace {
// The caption of each guide's overlay, by event name.
std::map<std::string, std::string> GuideCaptions() {
  std::map<std::string, std::string> captions;
  Guides* guides = FindObjectOfType<Guides>(true);
  // An empty map makes the caller's check on the number of captions fail, so missing guides do not
  // go unnoticed.
  if (guides == nullptr) return captions;
  // If an overlay has several non-empty texts, the last one found is kept.
  for (const GuideEvent& e : guides->events)
    for (Text* t : e.uiEvent->root().GetComponentsInChildren<Text>(true))
      if (!t->text.empty()) captions[e.nameEvent] = t->text;
  return captions;
}
}  // namespace

// A phone's page has no mouse: the camera guides name only the fingers there.
TEST(PlatformTable, AFingerOnlyPlatformsGuidesNameNoMouse) {
  for (const bool fingerOnly : {false, true}) {
    SCOPED_TRACE(fingerOnly ? "finger only" : "with a mouse");
    Platform platform;
    platform.fingerOnly = fingerOnly;
    AssembledGame g(platform);
    const auto captions = GuideCaptions();
    // Guards the count below: with no captions at all, none would name the mouse and the
    // finger-only case would pass for the wrong reason.
    ASSERT_EQ(captions.size(), 7u);
    int naming = 0;
    // Each caption counts once, however often it has the word.
    for (const auto& [name, caption] : captions) naming += caption.find("mouse") != std::string::npos ? 1 : 0;
    // With a mouse exactly two captions name it, and the zoom caption checked below is one of
    // them.
    EXPECT_EQ(naming, fingerOnly ? 0 : 2);
    EXPECT_EQ(captions.at(LevelGuides::EventName("pinch")),
              fingerOnly ? "Spread two fingers to zoom" : "Spread two fingers to zoom (mouse wheel)");
  }
}
