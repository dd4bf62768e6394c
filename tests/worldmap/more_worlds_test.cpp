// Worlds a player can get: the catalogue holds the game's own worlds and
// then the downloaded ones, and "More worlds" on the world map lists the
// server's packages, downloads the one tapped only when every level passes
// the game's loader, and puts it on the map at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"
#include "support/FakeWebClient.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/app/GameScene.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/packages/WorldPackage.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ServicesInstall.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/UIManager.h"
#include "game/worldmap/MoreWorlds.h"
#include "support/TestGame.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {

// Ends in a slash because package names are appended to it directly.
const std::string kBase = "https://packages.test/android/";

// The text of a level: a floor two cells long and a last piece of the given kind at its end. With
// "exit" the loader takes it; a kind it does not know, such as "lava", makes it refuse the level.
std::string Level(const std::string& kind = "exit") {
  return R"({"format":1,"name":"walk","start":[0,1,0],"pieces":[{"kind":"block","at":[0,0,0],"to":[0,0,1]},{"kind":")" +
         kind + R"(","at":[0,0,2]}]})";
}

// Holds the same level twice, so a world from a package can be told by its two levels from the
// game's own w1, which has one.
std::string Package(const std::string& world, const std::string& kind = "exit") {
  return WorldPackage::Build(world, {Level(kind), Level(kind)}).value();
}

// The process id keeps test processes apart and the counter keeps calls within one apart. A
// directory left by an earlier process with the same id is cleared first.
fs::path FreshDir() {
  static int n = 0;
  const fs::path d = fs::temp_directory_path() / ("voxelle-more-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a game
// built next reads it whole. Binary mode keeps the bytes unchanged.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The game as main() assembles it, with its own world "w1" and the fake
// network as its web client.
struct Game {
  fs::path dir;
  // Declared before game, which is handed a pointer to it through the platform, so it is destroyed
  // after game.
  FakeWebClient web;
  LevelLook look;
  HeadlessApp app;
  std::unique_ptr<GameAssembly> game;
  MoreWorlds* more = nullptr;

  static RuntimeOptions Options(const fs::path& d) {
    RuntimeOptions o;
    o.dataDir = d;
    return o;
  }
  // Packages to be found at start-up have to lie in d before this runs. The app is built from dir
  // and not from d, which has been moved from by then; dir must therefore stay declared before
  // app.
  explicit Game(fs::path d, bool packagesOnly = false) : dir(std::move(d)), app(Options(dir)) {
    World w1;
    w1.name = "w1";
    w1.levels.push_back(LevelFile::Parse(Level(), "w1-0", look).level);
    std::vector<World> worlds;
    worlds.push_back(std::move(w1));
    GameAssembly::Options o = voxelle::testing::GameOptions(std::move(worlds), {true, true, packagesOnly});
    ServiceSettings settings;
    settings.packageServer = kBase;
    o.settings = settings;
    Platform platform;
    platform.web = &web;  // the package server's answers
    game = std::make_unique<GameAssembly>(app.runtime(), platform, std::move(o));
    // The panel is still closed at this point, so the search has to include inactive objects.
    more = app.scene().FindObjectOfType<MoreWorlds>(true);
    app.Step();
  }
  ~Game() {
    // The assembly goes before the directory it keeps its data in is removed.
    game.reset();
    fs::remove_all(dir);
  }
  std::vector<std::string> Worlds() const {
    std::vector<std::string> names;
    for (const World& w : LevelManager::Instance->worlds) names.push_back(w.name);
    return names;
  }
  // Looks through inactive buttons too and gives null when none has the name, which the tests use
  // to see that an entry has gone.
  Button* ButtonUnder(SceneObject* root, const std::string& name) {
    for (Button* b : root->GetComponentsInChildren<Button>(true))
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }
  std::string Status() const { return more->status->text; }
};

}  // namespace

TEST(WorldCatalogue, TheGamesOwnWorldsComeFirstThenThePackagesAndABuiltInNameIsSkipped) {
  struct Case {
    const char* what;
    bool packagesOnly;
    std::vector<std::string> worlds;
  };
  const Case cases[] = {
      {"the shipped game", false, {"w1", "w2"}},
      {"--packages", true, {"w1", "w2"}},  // here the package's w1 is the only w1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path d = FreshDir();
    Write(d / "world1.vx", Package("w1"));
    Write(d / "world2.vx", Package("w2"));
    // The message about a skipped package is logged while the game is assembled, so the capture
    // has to start before it.
    LogCapture log;
    Game g(d, c.packagesOnly);
    // Both cases expect the same names, so this cannot tell whose w1 was kept; the level count
    // below does.
    EXPECT_EQ(g.Worlds(), c.worlds);
    const auto& worlds = LevelManager::Instance->worlds;
    // The shipped game keeps its own w1 (one level), not the package's (two).
    if (!c.packagesOnly) {
      EXPECT_EQ(worlds[0].levels.size(), 1u);
      EXPECT_TRUE(log.Contains("world1.vx holds the world w1, which the game already has; skipped"));
    }
  }
}

TEST(MoreWorlds, ListsTheServersWorldsNotHereAndDownloadsTheTappedOneOntoTheMap) {
  Game g(FreshDir());
  // The package's file name and the world inside it differ on purpose: the entry and the file are
  // called world1, while the catalogue gains w2 and the player reads "World 2".
  g.web.ServeBody(kBase + "world1", Package("w2"));
  g.web.ServeBody(kBase + "world2", Package("w3"));
  UIManager::instance->OpenWorldMap();
  g.app.RunFrames(40);
  Button* open = g.ButtonUnder(UIManager::instance->levelSelect, "MoreWorldsButton");
  ASSERT_NE(open, nullptr);
  open->onClick.Raise();
  g.app.RunFrames(10);
  ASSERT_TRUE(g.more->gameObject().activeInHierarchy());
  EXPECT_EQ(g.Status(), "Tap a world to download it.");
  Button* entry = g.ButtonUnder(g.more->list, "Get-world1");
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(g.ButtonUnder(g.more->list, "Get-world2"), nullptr);
  entry->onClick.Raise();
  g.app.RunFrames(10);
  // Looked up by name again, because entry may no longer be used once the list has changed.
  EXPECT_EQ(g.ButtonUnder(g.more->list, "Get-world1"), nullptr) << "the entry goes at once";
  EXPECT_TRUE(fs::exists(g.dir / "world1.vx"));
  EXPECT_EQ(g.Worlds(), (std::vector<std::string>{"w1", "w2"})) << "on the map at once";
  EXPECT_NE(g.Status().find("World 2 is on the map now"), std::string::npos) << g.Status();
  EXPECT_FLOAT_EQ(g.more->bar->fillAmount, 1.f);
  // Closing the panel brings the map back, rebuilt with the new world's buttons.
  g.more->Close();
  g.app.RunFrames(5);
  EXPECT_TRUE(UIManager::instance->levelSelect->activeInHierarchy());
}

// Every level of a download must pass the game's own loader before the file
// is kept; what the player reads says why it was not.
TEST(MoreWorlds, ADownloadTheGameWouldRefuseIsNotKeptAndTheStatusSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(FakeWebClient&)> serve;
    const char* reason;
  };
  const Case cases[] = {
      {"a level of an unknown kind", [](FakeWebClient& w) { w.ServeBody(kBase + "world1", Package("w2", "lava")); },
       "unknown kind 'lava'"},
      {"not a package", [](FakeWebClient& w) { w.ServeBody(kBase + "world1", "<html>oops</html>"); },
       "not a valid package"},
      {"the server fails", [](FakeWebClient& w) { w.Serve(kBase + "world1", WebResponse::Failure("HTTP error 500", 500)); },
       "HTTP error 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(FreshDir());
    // Any answer is enough for world1 to be listed, even one that is no package. The case's own
    // answer replaces it after the listing, so the failure comes from the download.
    g.web.ServeBody(kBase + "world1", "x");  // the listing's probe answers
    UIManager::instance->OpenWorldMap();
    g.app.RunFrames(40);
    g.more->Open();
    g.app.RunFrames(10);
    c.serve(g.web);
    Button* entry = g.ButtonUnder(g.more->list, "Get-world1");
    ASSERT_NE(entry, nullptr);
    entry->onClick.Raise();
    g.app.RunFrames(10);
    // Neither the directory nor the catalogue may show a trace of the refused download.
    EXPECT_FALSE(fs::exists(g.dir / "world1.vx"));
    EXPECT_EQ(g.Worlds(), std::vector<std::string>{"w1"});
    EXPECT_NE(g.Status().find("world1 could not be downloaded"), std::string::npos) << g.Status();
    EXPECT_NE(g.Status().find(c.reason), std::string::npos) << g.Status();
  }
}

TEST(MoreWorlds, AnEmptyOrUnreachableServerIsSaidPlainly) {
  struct Case {
    const char* what;
    bool reachable;
    const char* said;
  };
  const Case cases[] = {{"nothing there", true, "No other worlds on the server."},
                        {"no network", false, "The server cannot be reached"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(FreshDir());
    // Nothing is served in either case; only whether the server can be reached decides between the
    // two messages.
    g.web.SetReachable(c.reachable);
    g.more->Open();
    g.app.RunFrames(10);
    // rfind from position 0 finds the text only at the very start, so this asks whether the status
    // begins with it.
    EXPECT_EQ(g.Status().rfind(c.said, 0), 0u) << g.Status();
    EXPECT_TRUE(g.more->list->children().empty());
  }
}

TEST(PackageServerSetting, OnlyHttpsOrThisMachineEndingInAndroid) {
  struct Case {
    const char* url;
    bool ok;
  };
  // Plain http is accepted only when the whole host is this machine. Text before an @ is user
  // information, so the host is what follows it, and a longer name that merely begins with
  // localhost is another host. A wrong last folder, a space or another scheme is refused too.
  const Case cases[] = {
      {"https://packages.voxelle.example/android/", true},
      {"http://127.0.0.1:8000/android/", true},
      {"http://localhost/android/", true},
      {"http://packages.voxelle.example/android/", false},
      {"http://127.0.0.1:80@evil.example/android/", false},
      {"http://localhost.evil.example/android/", false},
      {"https://packages.voxelle.example/ios/", false},
      {"https://packages.voxelle.example/and roid/android/", false},
      {"file:///etc/android/", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ServiceSettings::IsPackageServer(c.url), c.ok) << c.url;
    std::string error;
    // The address is put into the JSON as it is, so a case with a quote or a backslash would need
    // escaping first.
    const auto s = ServiceSettings::FromJson(std::string(R"({"packages":{"server":")") + c.url + "\"}}", &error);
    // A refused address leaves the setting empty and fills error, while an accepted one is kept
    // unchanged with error empty.
    EXPECT_EQ(s.packageServer, c.ok ? c.url : "") << c.url;
    EXPECT_EQ(error.empty(), c.ok) << c.url;
  }
}
