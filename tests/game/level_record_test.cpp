// The per-level record of the save: the best win of each level, folded in at
// every win, written with the save and read back by later launches.
#include <gtest/gtest.h>

#include <filesystem>

#include "TinyWorld.h"
#include "game/save/LevelRecord.h"

using namespace voxelle;
using voxelle::testing::TinyWorld;
namespace fs = std::filesystem;

// A record holds four figures: moves, coins, the level's coin total and its par. The tests take it
// through With, which folds a win into the kept record, through Entry and FromEntry, which turn it
// into text and back, and through DataManager across three launches that share one data directory.
TEST(LevelRecord, AWinOnlyEverImprovesTheRecord) {
  struct Case {
    const char* what;
    LevelRecord kept, win, expected;
  } cases[] = {
      {"fewer moves and more coins", {12, 1, 3, 8}, {9, 2, 3, 8}, {9, 2, 3, 8}},
      {"a worse win changes nothing", {8, 3, 3, 8}, {14, 0, 3, 8}, {8, 3, 3, 8}},
      {"the best of each, from different wins", {8, 1, 3, 8}, {11, 3, 3, 8}, {8, 3, 3, 8}},
      {"an unmeasured old win takes the new moves", {0, 2, 3, 8}, {10, 1, 3, 8}, {10, 2, 3, 8}},
      {"the level's own figures come from the newer win", {8, 3, 3, 8}, {9, 1, 2, 6}, {8, 2, 2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kept record is the receiver and the win the argument. Kept {8, 3, 3, 8} with win {9, 1,
    // 2, 6} keeps 8 moves, takes total 2 and par 6 from the win, and cuts the 3 coins to the new
    // total.
    EXPECT_EQ(c.kept.With(c.win), c.expected);
  }
}

TEST(LevelRecord, EntriesReadBackAndDamagedOnesAreRefused) {
  const LevelRecord r{12, 2, 3, 8};
  const auto back = LevelRecord::FromEntry(r.Entry("w2.10"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->first, "w2.10");
  EXPECT_EQ(back->second, r);
  // An entry is a level name and four whole numbers; 4 coins of 3 is refused just like a missing
  // figure or a stray letter.
  for (const char* bad : {"", "w1.3", "w1.3 12 2 3", "w1.3 12 2 3 8 1", "w1.3 12 x 3 8", "w1.3 -1 2 3 8",
                          "w1.3 12 4 3 8", "w1.3 12 2 3 8x", "w1.3 999999 2 3 8"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LevelRecord::FromEntry(bad).has_value());
  }
  EXPECT_TRUE(r.OnPar() == false);
  EXPECT_TRUE((LevelRecord{8, 0, 3, 8}.OnPar()));
  EXPECT_FALSE((LevelRecord{8, 3, 3, 0}.OnPar())) << "no par known: no mark";
}

TEST(LevelRecord, ASaveFromBeforeRecordsLoadsWithNoneAndKeepsTheFirstWin) {
  const auto level = voxelle::testing::FixtureLevel("game/levels/flat.json");
  fs::path dir;
  {
    TinyWorld w({level});
    // Leaves the directory in place when this launch ends, so the old save can be put in it.
    w.keepData = true;
    dir = w.dataDir;
  }
  // A save of 125 coins, 7 hints and 2 revives, written before levels had records.
  fs::copy_file(fs::path(VOXELLE_TEST_DATA_DIR) / "nrbf/golden/full_save_boxed_ints.bin", dir / "DataGame",
                fs::copy_options::overwrite_existing);
  {
    TinyWorld w({level}, dir);
    DataManager& d = *DataManager::instance;
    EXPECT_FALSE(d.isFirstInit) << "the old save is not replaced";
    EXPECT_FALSE(d.GetLevelRecord("w1.0").has_value());
    d.KeepLevelRecord("w1.0", {10, 2, 3, 8});
    d.KeepLevelRecord("w1.1", {13, 3, 3, 13});
    // Joins the earlier {10, 2, 3, 8}: 8 moves beat 10 and 2 coins beat 1, giving the {8, 2, 3, 8}
    // read back below.
    d.KeepLevelRecord("w1.0", {8, 1, 3, 8});
    w.app.runtime().Pause(true);  // a save moment
    w.keepData = true;
  }
  TinyWorld w({level}, dir);
  DataManager& d = *DataManager::instance;
  EXPECT_EQ(d.GetCoin(), 125) << "the old progress stays";
  EXPECT_EQ(d.GetHintPoint(), 7);
  EXPECT_EQ(d.GetLevelRecord("w1.0"), (LevelRecord{8, 2, 3, 8}));
  EXPECT_EQ(d.GetLevelRecord("w1.1"), (LevelRecord{13, 3, 3, 13}));
  EXPECT_FALSE(d.GetLevelRecord("w1.2").has_value());
}
