/*
 * Checks that level text becomes a level or is refused with a message that points at the fault,
 * and that a folder of worlds becomes a catalogue. The parser tests build text with a helper that
 * supplies a valid header, so a case can carry a single fault, and parse it in memory. The
 * catalogue tests read real folders, one written for the run and one holding the game's own
 * worlds. The last test holds the registry of piece kinds against the format document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLook.h"
#include "game/level/PieceKind.h"

using namespace voxelle;

namespace {
// Both arguments are pasted in as they stand: extra has to end with its own comma, and pieces
// needs commas between entries but none after the last.
std::string Level(const std::string& pieces, const std::string& extra = "") {
  return R"({"format": 1, "name": "t", "start": [0, 1, 0], )" + extra + R"("pieces": [)" + pieces + "]}";
}
const std::string kExit = R"({"kind": "exit", "at": [0, 0, 1]})";
}  // namespace

TEST(LevelFile, BadFilesNameThePlaceAndTheProblem) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"{\"format\": 1,\n \"name\": ", "x.json: line 2, column"},
      {"[1, 2]", "x.json: (top): a level is a JSON object"},
      {Level(R"({"kind": "lava", "at": [0,0,0]},)" + kExit), "x.json: pieces[0].kind: unknown kind 'lava'"},
      {Level(R"({"kind": "block", "at": [0,0,0]})"), "x.json: pieces: the level has no exit"},
      {R"({"format": 1, "name": "t", "pieces": [)" + kExit + "]}", "x.json: level.start: missing"},
      {Level(R"({"kind": "gate", "at": [0,0,2], "switch": "north", "axis": "+x"},)" + kExit),
       "x.json: pieces[0].switch: no switch is named 'north'"},
      {Level(R"({"kind": "conveyor", "at": [0,1,2], "points": []},)" + kExit),
       "x.json: pieces[0].points: a conveyor needs at least one way point"},
      {Level(R"({"kind": "mover", "at": [0,0,2], "axis": "+x", "steps": 1000},)" + kExit),
       "x.json: pieces[0].steps: is out of range (0 to 64)"},
      {Level(R"({"kind": "block", "at": [0,0,1e9]},)" + kExit), "x.json: pieces[0].at: lies outside"},
      {Level(R"({"kind": "block", "at": [0,0,0], "stpes": 2},)" + kExit),
       "x.json: pieces[0].stpes: is not a setting of this piece"},
      {Level(R"({"kind": "block", "at": [0,0,0], "look": "lava"},)" + kExit), "x.json: pieces[0].look: unknown look"},
      {Level(R"({"kind": "block", "at": [0,0,3], "to": [0,0,1]},)" + kExit), "x.json: pieces[0].to: must not lie"},
      {Level(kExit, R"("palette": {"grass": "green"}, )"), "x.json: level.palette.grass: must be a colour"},
      {Level(R"({"kind": "switch", "at": [0,0,0], "name": "a"}, {"kind": "switch", "at": [1,0,0], "name": "a"},)" + kExit),
       "x.json: pieces[1].name: a second switch named 'a'"},
      {Level(R"({"kind": "spinner", "at": [0,3,0], "speed": 900},)" + kExit),
       "x.json: pieces[0].speed: is out of range (-720 to 720)"},
      {"{\n  \"format\": 1,\n  oops", "x.json: line 3, column 3: not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LevelLook look;
    const auto r = LevelFile::Parse(c.text, "x.json", look);
    EXPECT_FALSE(r);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and an expected text may stop early, as in "lies outside".
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
  }
}

TEST(LevelFile, AGoodFileBuildsItsPiecesUnderTheRoot) {
  LevelLook look;
  const auto r = LevelFile::Parse(
      Level(R"({"kind": "block", "at": [0,0,0], "to": [2,0,0], "look": "sand"},
              {"kind": "coin", "at": [1,1,0]}, )" + kExit, R"("guides": ["swipe"], )"),
      "x.json", look);
  ASSERT_TRUE(r) << r.error;
  const SceneObject& root = r.level->root();
  EXPECT_EQ(root.transform().GetChild(0)->gameObject().name(), "Ground") << "the first child frames the camera";
  int blocks = 0, points = 0;
  for (const auto& c : root.children()) {
    // Each comparison adds 0 or 1. The run from x 0 to x 2 includes both ends, which makes three
    // blocks.
    blocks += c->name() == "Block";
    points += c->CompareTag("PlayerPoint");
  }
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(points, 1);
  EXPECT_EQ(root.GetComponent<LevelInfo>()->guides, std::vector<std::string>{"swipe"});
}

TEST(WorldCatalogue, ABadLevelIsLeftOutAndTheOthersKeepTheirNumbers) {
  namespace fs = std::filesystem;
  // The process id keeps two runs at once from sharing a folder; Load is given the parent and
  // finds w9 inside it.
  const fs::path dir = fs::temp_directory_path() / ("voxelle-world-" + std::to_string(::getpid())) / "w9";
  fs::create_directories(dir);
  std::ofstream(dir / "world.json") << R"({"name": "w9", "levels": ["a.json", "b.json", "../../etc/passwd"]})";
  std::ofstream(dir / "a.json") << "{ not a level";
  std::ofstream(dir / "b.json") << Level(kExit);
  LevelLook look;
  LogCapture logs;
  const auto report = WorldCatalogue::Load(dir.parent_path(), look);
  ASSERT_EQ(report.worlds.size(), 1u);
  const World& w = report.worlds[0];
  // A refused level keeps its slot as a null pointer; dropping it would move b.json from index 1
  // to 0.
  ASSERT_EQ(w.levels.size(), 3u);
  EXPECT_EQ(w.levels[0], nullptr);
  EXPECT_NE(w.levels[1], nullptr) << "level 1 stays level 1";
  EXPECT_EQ(w.levels[2], nullptr) << "a path out of the world folder is refused";
  EXPECT_EQ(report.errors.size(), 2u);
  EXPECT_TRUE(logs.Contains("a.json"));
  fs::remove_all(dir.parent_path());
}

TEST(WorldCatalogue, TheGamesOwnWorldsLoadCleanly) {
  LevelLook look;
  const auto report = WorldCatalogue::Load(std::filesystem::path(VOXELLE_GAME_DATA_DIR) / "worlds", look);
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  ASSERT_FALSE(report.worlds.empty());
  EXPECT_EQ(report.worlds[0].name, "w1");
}

// A kind the registry reads but the level format leaves out is one no designer finds.
TEST(PieceKind, EveryKindIsReadByNameAndListedInTheLevelFormat) {
  std::ifstream in(std::string(VOXELLE_TEST_DATA_DIR) + "/../docs/level-format.md");
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(doc.empty());
  std::set<std::string_view> names;
  for (const PieceKind& k : PieceKind::All()) {
    EXPECT_TRUE(names.insert(k.name).second) << "two rows for " << k.name;
    EXPECT_EQ(PieceKind::Find(k.name), &k);
    // The bars and backquotes demand a table cell, so a mention in running text does not count.
    EXPECT_NE(doc.find("| `" + std::string(k.name) + "` |"), std::string::npos) << k.name;
  }
  EXPECT_EQ(PieceKind::Find("lava"), nullptr);
}
