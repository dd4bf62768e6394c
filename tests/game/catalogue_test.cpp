#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TinyWorld.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "game/worldmap/ItemWorldDownLoad.h"
#include "game/catalogue/packages/WorldPackage.h"

using namespace voxelle;
using voxelle::testing::LevelBuilder;
using voxelle::testing::TinyWorld;
namespace fs = std::filesystem;

namespace {
std::shared_ptr<Template> Numbered(int n) {
  LevelBuilder b;
  b.Floor(0, 0, 0, 0);
  b.PlayerPoint(0, 0);
  b.Block(float(n), 5, 0, ("Mark" + std::to_string(n)).c_str());
  return b.Build();
}

const char* kLevelJson =
    R"({"format": 1, "name": "p", "start": [0, 1, 0], "pieces": [
        {"kind": "block", "at": [0, 0, 0]}, {"kind": "exit", "at": [0, 0, 1]}]})";

void WritePackage(const fs::path& dir, const std::string& file, const std::string& world,
                  std::vector<std::string> levels) {
  fs::create_directories(dir);
  ASSERT_TRUE(WorldPackage::Write(dir / file, world, levels));
}
}  // namespace

TEST(Catalogue, AFirstLaunchBuildsW1L0AndReportsW1L1) {
  TinyWorld w({Numbered(0)});
  ASSERT_NE(w.levels->data, nullptr);
  EXPECT_EQ(Analytic::instance->Level, "W1L1");
  EXPECT_EQ(w.levels->LoadingLevel(), "W1L0");
  EXPECT_EQ(DataManager::instance->GetLevelPlaying()->DisplayName(), "w1.0");
}

TEST(Catalogue, TheNextLevelNamesTheWorldAndTheTemplate) {
  TinyWorld w({Numbered(0)});
  World w2;
  w2.name = "w2";
  for (int i = 0; i < 5; ++i) w2.levels.push_back(Numbered(i));
  w.levels->worlds.push_back(w2);
  w.levels->nextLevel = LevelData("w2", "3");
  w.game->StartGame();
  EXPECT_NE(w.levels->data->transform().Find("Mark3"), nullptr);
  EXPECT_EQ(DataManager::instance->GetLevelPlaying()->DisplayName(), "w2.3");
  EXPECT_EQ(Analytic::instance->Level, "W2L4");
  // Past the end of the world, or an unknown world: nothing new is built.
  w.levels->nextLevel = LevelData("w2", "9");
  w.game->StartGame();
  EXPECT_EQ(w.levels->data, nullptr);
}

// The exit names the next level on a win; its template is assembled while
// the victory panel shows (not in the winning frame), so starting it clones.
TEST(Catalogue, TheLevelAnExitLeadsToIsAssembledAheadOnce) {
  TinyWorld w({Numbered(0)});
  int builds = 0;
  std::thread::id builtOn;
  World w2;
  w2.name = "w2";
  w2.levels.push_back(Numbered(0));
  w2.levels.push_back(LevelTemplate::Deferred([&] {
    ++builds;
    builtOn = std::this_thread::get_id();
    return Numbered(1);
  }));
  w.levels->worlds.push_back(w2);
  w.levels->SetLevel(LevelData("w2", "1"));
  const LevelTemplate& next = w.levels->worlds.back().levels[1];
  for (int frame = 0; frame < 1000 && !next.assembled(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // headless frames take no time
    w.app.Step();
  }
  ASSERT_TRUE(next.assembled());
  EXPECT_NE(builtOn, std::this_thread::get_id()) << "off the frame loop: the winning frame saves and takes the screenshot";
  w.game->StartGame();
  EXPECT_NE(w.levels->data->transform().Find("Mark1"), nullptr);
  EXPECT_EQ(builds, 1);
}

TEST(Catalogue, PackageModeReadsTheWorldsFromTheDataDirectory) {
  const fs::path dir = TinyWorld::FreshDataDir();
  WritePackage(dir, "world1.vx", "w1", {kLevelJson, kLevelJson});
  WritePackage(dir, "world2.vx", "w2", {kLevelJson});
  TinyWorld w({}, dir);
  w.levels->testLocal = false;
  w.levels->InitData();
  ASSERT_EQ(w.levels->worlds.size(), 2u);
  EXPECT_EQ(w.levels->worlds[0].name, "w1");
  EXPECT_EQ(w.levels->worlds[0].levels.size(), 2u);
  EXPECT_EQ(w.levels->worlds[1].name, "w2");
}

TEST(Catalogue, PackageModeFailures) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::vector<std::string> worlds;
    const char* logged;
  };
  const Case cases[] = {
      {"no packages: nothing to play", [](const fs::path& d) { fs::create_directories(d); }, {}, nullptr},
      {"an unopenable first package is skipped; the later ones are read",
       [](const fs::path& d) {
         fs::create_directories(d);
         std::ofstream(d / "world1.vx") << "not a zip archive";
         WritePackage(d, "world2.vx", "w2", {kLevelJson});
       },
       {"w2"},
       "cannot open world1.vx"},
      {"a package with a bad level is skipped",
       [](const fs::path& d) {
         WritePackage(d, "world1.vx", "w1", {R"({"format": 1})"});
         WritePackage(d, "world2.vx", "w2", {kLevelJson});
       },
       {"w2"},
       "world1.vx:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = TinyWorld::FreshDataDir();
    c.make(dir);
    TinyWorld w({}, dir);
    LogCapture logs;
    w.levels->testLocal = false;
    w.levels->InitData();
    std::vector<std::string> names;
    for (const auto& world : w.levels->worlds) names.push_back(world.name);
    EXPECT_EQ(names, c.worlds);
    if (c.logged) {
      EXPECT_TRUE(logs.Contains(c.logged));
    }
    w.levels->nextLevel = LevelData("w1", "0");
    w.game->StartGame();
    if (c.worlds.empty()) {
      EXPECT_EQ(w.levels->data, nullptr);
    }
  }
}

TEST(Catalogue, ADownloadEntryShowsItsNameAndGoesWhenTapped) {
  TinyWorld w({Numbered(0)});
  SceneObject* entry = w.app.scene().CreateObject("entry");
  entry->CreateChild("label")->AddComponent<Text>();
  auto* item = entry->AddComponent<ItemWorldDownLoad>();
  item->SetWorld("world2");
  EXPECT_EQ(entry->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "world2");
  Ref<SceneObject> ref(entry);
  LogCapture logs;
  item->OnClick();  // no web service in this game: logged, and the entry still goes
  w.app.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(logs.Contains("no web service for the download of world2"));
}
