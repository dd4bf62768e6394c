// The checker on a tiny data folder: a good world passes; each fault a
// level designer can make is reported against the right level.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/solver/WorldCheck.h"

namespace voxelle {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads a solver level as plain JSON, so a test can edit it before the checker sees it. If the
// file is missing, json::parse throws on the unreadable stream and the test fails there.
json Fixture(const char* name) {
  std::ifstream in(fs::path(VOXELLE_TEST_DATA_DIR) / "solver" / "levels" / name);
  return json::parse(in);
}
json Detour() { return Fixture("detour.json"); }

// Finds the nth piece of a kind, counting from 0. The && lowers nth only on a piece of the right
// kind, so asking for checkpoint 2 passes over two checkpoints and returns the third. The
// reference points into the level: assigning through it edits the level, and adding or erasing
// pieces can leave it dangling.
json& Piece(json& level, const std::string& kind, int nth = 0) {
  for (auto& p : level["pieces"])
    if (p["kind"] == kind && nth-- == 0) return p;
  throw std::runtime_error("no such piece");
}

// A data folder with one world of two levels, which lives as long as the object, so it must
// outlast the check. The process id and the object's address keep folders that exist at the same
// time apart.
struct Folder {
  fs::path dir = fs::temp_directory_path() / ("voxelle-check-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  Folder(const json& first, const json& second) {
    fs::create_directories(dir / "worlds" / "a");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk when the constructor returns.
    std::ofstream(dir / "worlds" / "a" / "world.json") << R"({"name": "a", "levels": ["0.json", "1.json"]})";
    std::ofstream(dir / "worlds" / "a" / "0.json") << first.dump();
    std::ofstream(dir / "worlds" / "a" / "1.json") << second.dump();
  }
  ~Folder() { fs::remove_all(dir); }
};

// Two copies of the detour level made into a world that passes, for the fault cases to spoil. The
// first exit must lead to the second level; the last exit stays as the fixture has it.
struct Good {
  json first = Detour(), second = Detour();
  Good() {
    Piece(first, "exit")["next"] = "a.1";
    // The figure stands beside the path: worth a detour, never in the way.
    second["pieces"].push_back({{"kind", "block"}, {"at", {-1, 0, 2}}});
    // The figure has to stay the last piece, because one fault removes it by erasing the final
    // entry. The detour level has 9 pieces, so the block above is pieces[9], this is pieces[10],
    // and a block added by a fault is pieces[11], as one expected message says.
    second["pieces"].push_back({{"kind", "character"}, {"at", {-1, 1, 2}}, {"character", "pumpkin"}});
  }
};

// Lists the world's own problems first, without a prefix, then each level's after its key, which
// gives lines such as "a.0: cannot be won".
std::string ProblemsOf(const WorldCheck::Report& r) {
  std::string all;
  for (const auto& p : r.problems) all += p + "\n";
  for (const auto& l : r.levels)
    for (const auto& p : l.problems) all += l.key + ": " + p + "\n";
  return all;
}

TEST(WorldCheck, AGoodWorldPassesWithItsParsAndSearchSizes) {
  Good g;
  Folder f(g.first, g.second);
  const auto r = WorldCheck::Run(f.dir, {});
  EXPECT_TRUE(r.ok()) << ProblemsOf(r);
  ASSERT_EQ(r.levels.size(), 2u);
  EXPECT_EQ(r.levels[0].key, "a.0");
  EXPECT_EQ(r.levels[0].name, "Detour");
  EXPECT_EQ(r.levels[0].solution.moves, "DDDD");
  EXPECT_EQ(r.levels[0].solution.allCoinsMoves, "DLRDDD");
  EXPECT_GT(r.levels[1].solution.states, 0);
  EXPECT_EQ(r.levels[1].figures, 1);
}

struct Fault {
  const char* what;
  std::function<void(Good&)> make;
  const char* expected;  // in the report
};

TEST(WorldCheck, EachDesignFaultIsReported) {
  const Fault faults[] = {
      {"exit to the wrong level", [](Good& g) { Piece(g.first, "exit")["next"] = "a.0"; },
       "a.0: exit leads to 'a.0', expected 'a.1'"},
      {"last exit not to the map", [](Good& g) { Piece(g.second, "exit")["next"] = "a.0"; },
       "a.1: exit leads to 'a.0', expected 'the world map'"},
      {"too few coins", [](Good& g) { g.first["pieces"].erase(2); }, "a.0: has 2 coins, fewer than 3"},
      {"checkpoints out of hint order",
       [](Good& g) { std::swap(Piece(g.first, "checkpoint", 0)["at"], Piece(g.first, "checkpoint", 2)["at"]); },
       "a.0: checkpoints are not met along the shortest path in hint order"},
      {"a coin out of reach", [](Good& g) { Piece(g.first, "coin", 1)["at"] = {5, 5, 5}; },
       "a.0: cannot be won with every coin"},
      {"no way to the exit", [](Good& g) { Piece(g.first, "block")["to"] = {0, 0, 1}; }, "a.0: cannot be won"},
      {"a par the solver does not find", [](Good& g) { g.first["par"] = 5; },
       "a.0: gives par 5, but the shortest win takes 4 rolls"},
      {"no par", [](Good& g) { g.first.erase("par"); }, "a.0: gives no par (the shortest win takes 4 rolls)"},
      // Drawn inside the path's block: a player cannot see what to aim for.
      {"a switch inside a block",
       [](Good& g) { g.first["pieces"].push_back({{"kind", "switch"}, {"at", {0, 0, 1}}, {"name", "hidden"}}); },
       "0.json: pieces[9]: the switch at [0, 0, 1] is inside the block of pieces[0], so it cannot be seen"},
      {"a coin inside a block",
       [](Good& g) { g.second["pieces"].push_back({{"kind", "block"}, {"at", {0, 1, 3}}, {"to", {0, 2, 3}}}); },
       "1.json: pieces[4]: the coin at [0, 1, 3] is inside the block of pieces[11], so it cannot be seen"},
      {"no figure in the world", [](Good& g) { g.second["pieces"].erase(g.second["pieces"].size() - 1); },
       "world a has no character figure"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    Good g;
    // The fault must be made before the Folder is built, because its constructor writes the JSON
    // out and later edits would not reach the checker.
    fault.make(g);
    Folder f(g.first, g.second);
    const auto r = WorldCheck::Run(f.dir, {});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(ProblemsOf(r).find(fault.expected), std::string::npos) << ProblemsOf(r);
  }
}

TEST(WorldCheck, MapsDeadEndsAndNotesAParThatWaits) {
  Good g;
  g.first = Fixture("dead_end.json");
  Piece(g.first, "exit")["next"] = "a.1";
  // Takes only the pieces, so the par field is still the detour level's 4 while the shortest win
  // here takes 7 rolls. That is why this test does not ask for r.ok().
  g.second["pieces"] = Fixture("timing.json")["pieces"];
  g.second["pieces"].push_back({{"kind", "character"}, {"at", {-1, 1, 1}}, {"character", "pumpkin"}});
  Folder f(g.first, g.second);
  const auto r = WorldCheck::Run(f.dir, {});
  ASSERT_EQ(r.levels.size(), 2u);
  const auto& pit = r.levels[0].deadEnds;
  EXPECT_EQ(pit.deadStates, 8);
  EXPECT_EQ(pit.intoDeadEnd, "L");
  EXPECT_TRUE(r.levels[0].notes.empty());
  // Timing's shortest win rolls out and back while its platform comes over.
  ASSERT_EQ(r.levels[1].solution.moves, "DUDDDDD");
  ASSERT_EQ(r.levels[1].notes.size(), 1u);
  EXPECT_NE(r.levels[1].notes[0].find("par opens with a wait"), std::string::npos) << r.levels[1].notes[0];
}

// Par should rise through a world: a level shorter than the one before it
// is noted against the shorter one, and only there.
TEST(WorldCheck, NotesAParBelowThePreviousLevels) {
  struct Order {
    const char* what;
    const char* firstFixture;
    const char* secondFixture;
    const char* expectedNote;  // on the second level; nullptr: none
  };
  const Order orders[] = {
      {"rising", "detour.json", "timing.json", nullptr},
      {"dropping", "timing.json", "detour.json", "par 4 is below the previous level's 7"},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.what);
    Good g;
    // Again only the pieces change and the par field stays at 4, so the 7 in the expected note
    // comes from the win found for the timing pieces, DUDDDDD.
    g.first["pieces"] = Fixture(o.firstFixture)["pieces"];
    Piece(g.first, "exit")["next"] = "a.1";
    g.second["pieces"] = Fixture(o.secondFixture)["pieces"];
    g.second["pieces"].push_back({{"kind", "character"}, {"at", {-1, 1, 1}}, {"character", "pumpkin"}});
    Folder f(g.first, g.second);
    const auto r = WorldCheck::Run(f.dir, {});
    ASSERT_EQ(r.levels.size(), 2u);
    // The first level has none before it to be compared with. Other notes are allowed, such as the
    // one about a wait when the timing pieces come first.
    for (const auto& n : r.levels[0].notes) EXPECT_EQ(n.find("previous level"), std::string::npos) << n;
    std::string notes;
    for (const auto& n : r.levels[1].notes) notes += n + "\n";
    if (o.expectedNote)
      EXPECT_NE(notes.find(o.expectedNote), std::string::npos) << notes;
    else
      EXPECT_EQ(notes.find("previous level"), std::string::npos) << notes;
  }
}

}  // namespace
}  // namespace voxelle
