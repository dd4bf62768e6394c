// The catalogue checks every level file at start but assembles a level's
// template only when it is first used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Template.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/app/GameScene.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/core/GameManager.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLook.h"
#include "support/TestGame.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {

// Each test writes a small world of level files into a temporary directory, loads it with
// WorldCatalogue::Load and asks the LevelTemplate handles what they hold. assembled() only looks,
// while dereferencing a handle or converting it to a shared_ptr builds the template, so the order
// of the checks matters. The last test hands the worlds to a headless game and follows one level
// through being entered, left and entered again, with weak pointers showing which meshes outlive
// it.
const char* kGood =
    R"({"format": 1, "name": "good", "start": [0, 1, 0], "guides": ["swipe"], "pieces": [
        {"kind": "block", "at": [0, 0, 0], "to": [2, 0, 0]}, {"kind": "coin", "at": [1, 1, 0]},
        {"kind": "exit", "at": [0, 0, 1]}]})";
const char* kNoExit = R"({"format": 1, "name": "bad", "start": [0, 1, 0], "pieces": [{"kind": "block", "at": [0, 0, 0]}]})";

// A world of three files: good, bad (no exit), good again.
struct WorldDir {
  // The process id keeps test processes running side by side out of each other's files; within one
  // process the destructor clears the directory before the next test reuses the name.
  fs::path root = fs::temp_directory_path() / ("voxelle-lazy-" + std::to_string(::getpid()));
  WorldDir() {
    const fs::path w = root / "w1";
    fs::create_directories(w);
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before a test calls Load.
    std::ofstream(w / "world.json") << R"({"name": "w1", "levels": ["a.json", "bad.json", "c.json"]})";
    std::ofstream(w / "a.json") << kGood;
    std::ofstream(w / "bad.json") << kNoExit;
    std::ofstream(w / "c.json") << kGood;
  }
  ~WorldDir() { fs::remove_all(root); }
};

std::vector<std::string> ChildNames(const Template& t) {
  std::vector<std::string> names;
  for (const auto& c : t.root().children()) names.push_back(c->name());
  return names;
}

}  // namespace

TEST(LazyLevels, FilesAreCheckedAtLoadAndAssembledOnFirstUse) {
  WorldDir dir;
  LevelLook look;
  const auto report = WorldCatalogue::Load(dir.root, look);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("bad.json: pieces: the level has no exit"), std::string::npos) << report.errors[0];
  ASSERT_EQ(report.worlds.size(), 1u);
  const auto& levels = report.worlds[0].levels;
  // The refused file keeps its place as a null handle, so c.json stays at index 2 instead of
  // sliding down to 1.
  ASSERT_EQ(levels.size(), 3u) << "the world map counts every slot";
  EXPECT_TRUE(levels[0]);
  EXPECT_EQ(levels[1], nullptr);
  EXPECT_TRUE(levels[2]);
  EXPECT_FALSE(levels[0].assembled());
  EXPECT_FALSE(levels[2].assembled());

  // A copy (the level manager keeps one per world) shares the one template.
  const std::vector<LevelTemplate> copy = levels;
  const Template& c = *copy[2];
  EXPECT_TRUE(levels[2].assembled());
  EXPECT_EQ(&*levels[2], &c);
  EXPECT_FALSE(levels[0].assembled()) << "only the level used is assembled";

  // The same template as reading the file in one go.
  LevelLook eagerLook;
  const auto eager = LevelFile::Parse(kGood, "c.json", eagerLook);
  ASSERT_TRUE(eager) << eager.error;
  EXPECT_EQ(ChildNames(c), ChildNames(*eager.level));
  ASSERT_NE(c.root().GetComponent<LevelInfo>(), nullptr);
  EXPECT_EQ(c.root().GetComponent<LevelInfo>()->guides, std::vector<std::string>{"swipe"});
}

TEST(LazyLevels, ALevelCanBeAssembledAfterTheCallersLookIsGone) {
  WorldDir dir;
  std::vector<World> worlds;
  {
    LevelLook look;  // as in the game's start-up, which lets its look go
    worlds = WorldCatalogue::Load(dir.root, look).worlds;
  }
  ASSERT_EQ(worlds.size(), 1u);
  const std::shared_ptr<Template> a = worlds[0].levels[0];
  const std::shared_ptr<Template> c = worlds[0].levels[2];
  ASSERT_NE(a, nullptr);
  ASSERT_NE(c, nullptr);
  // a.json and c.json hold the same text, so different pointers show that sharing goes by slot,
  // not by content.
  EXPECT_NE(a, c);
  EXPECT_EQ(ChildNames(*a), ChildNames(*c));
}

TEST(LazyLevels, EnteringAnotherLevelLetsGoOfTheLeftOnesMeshesAndAReturnAssemblesItAgain) {
  WorldDir dir;
  const fs::path data = fs::temp_directory_path() / ("voxelle-lazy-data-" + std::to_string(::getpid()));
  // A directory left by an earlier process with the same id would bring its save along.
  fs::remove_all(data);
  RuntimeOptions options;
  options.dataDir = data;
  HeadlessApp app(options);
  std::vector<World> worlds;
  {
    LevelLook look;
    worlds = WorldCatalogue::Load(dir.root, look).worlds;
  }
  // Taken before the worlds are moved into the game, after which the local vector no longer
  // serves. This handle reports on the catalogue's template but does not keep it assembled, as the
  // later checks show.
  const LevelTemplate level = worlds[0].levels[0];
  GameAssembly game(app.runtime(), Platform{}, voxelle::testing::GameOptions(std::move(worlds), {false}));
  app.Step();
  const auto play = [&](const char* index) {
    LevelManager::Instance->nextLevel = LevelData("w1", index);
    GameManager::Instance->StartGame();
    app.Step();
    // Weak, so that the returned list does not itself keep alive the meshes whose release is
    // measured.
    std::vector<std::weak_ptr<RenderMesh>> meshes;
    for (MeshFilter* f : LevelManager::Instance->data->GetComponentsInChildren<MeshFilter>(true))
      if (f->mesh) meshes.push_back(f->mesh);
    return meshes;
  };
  const auto first = play("0");
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(level.assembled());
  GameManager::Instance->ClearData();
  app.RunFrames(5);
  EXPECT_TRUE(level.assembled()) << "kept for a retry or a return from the map";
  play("2");
  app.RunFrames(5);
  EXPECT_TRUE(level.assembled()) << "not while the new level starts";
  // The left level's template outlasts the first five frames after the switch and is gone by the
  // end of these sixty.
  app.RunFrames(60);
  EXPECT_FALSE(level.assembled()) << "the catalogue let go of the left level";
  std::size_t kept = 0;
  for (const auto& m : first) kept += !m.expired();
  // Block pictures shared by every level stay; the level's own geometry goes.
  EXPECT_LT(kept, first.size());
  const auto again = play("0");
  EXPECT_TRUE(level.assembled());
  EXPECT_EQ(again.size(), first.size()) << "the level comes back whole";
  EXPECT_NE(LevelManager::Instance->data, nullptr);
  fs::remove_all(data);
}
