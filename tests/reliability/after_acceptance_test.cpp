// What happens after a file is accepted: a win on disk before the player
// can be killed, counts that stop at the int limit, hostile fills refused
// before they are built, one bad package among good ones, damaged saves kept
// by moving them, and result lines that stay JSON whatever they carry.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <chrono>
#include <climits>

#include "SaveFixture.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/catalogue/packages/WorldPackage.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameScene.h"
#include "game/services/CoinReward.h"
#include "game/shop/CoinTable.h"
#include "support/TestGame.h"

using namespace voxelle;
using namespace voxelle::testing;

namespace {

// A floor of two cells, a coin on the second and the exit after it: "DD"
// takes the coin and wins. The exit leads to `next`.
std::string CoinLevel(const std::string& next) {
  return R"({"format":1,"name":"coin walk","start":[0,1,0],"pieces":[
    {"kind":"block","at":[0,0,0],"to":[0,0,1]},
    {"kind":"coin","at":[0,1,1]},
    {"kind":"exit","at":[0,0,2],"next":")" +
         next + R"("}]})";
}

// The game as it is assembled for a player, on the given data folder, with
// one world of coin levels (or the packages of the folder).
struct Game {
  fs::path dir;
  LevelLook look;
  HeadlessApp app;
  std::unique_ptr<GameAssembly> game;
  GameScene scene;

  static RuntimeOptions Options(const fs::path& d) {
    RuntimeOptions o;
    o.dataDir = d;
    return o;
  }
  explicit Game(fs::path d, const std::string& world = "w2", bool packages = false) : dir(std::move(d)), app(Options(dir)) {
    std::vector<World> worlds;
    if (!packages) {
      World w;
      w.name = world;
      for (int i = 0; i < 2; ++i) {
        auto level = LevelFile::Parse(CoinLevel(world + "." + std::to_string(i + 1)), "coin" + std::to_string(i), look);
        EXPECT_TRUE(level) << level.error;
        w.levels.push_back(level.level);
      }
      worlds.push_back(std::move(w));
    }
    game = std::make_unique<GameAssembly>(app.runtime(), Platform{},
                                          voxelle::testing::GameOptions(std::move(worlds), {false, false, packages}));
    scene = game->game;
    app.Step();
  }
  Autoplay::Outcome Win(const std::string& world = "w2") {
    LevelManager::Instance->nextLevel = LevelData(world, "0");
    GameManager::Instance->StartGame();
    app.Step();
    return Autoplay(app, *scene.camera, *scene.player).Play(world + ".0", "DD");
  }
};

}  // namespace

// The game is killed on the victory panel: no pause, no quit. What the
// player saw (the next level open, the coin counted) must be on disk.
TEST(AfterAWin, TheFileHoldsTheUnlockAndTheCoinsBeforeTheGameCanBeKilled) {
  const fs::path d = CaseDir("win-kill");
  {
    Game g(d);
    ASSERT_EQ(g.Win().result, "win");
    // The process would end here; the file is all the next launch gets.
    const auto progress = ProgressInFile(d);
    ASSERT_TRUE(progress.has_value());
    EXPECT_TRUE(Includes(progress->levels, {"w2.1"})) << Describe(*progress);
    EXPECT_EQ(progress->coins, 1) << Describe(*progress);
  }
  fs::remove_all(d);
}

// Every count the game adds to stops at the largest int instead of wrapping
// to a negative balance (or, under UBSan, ending the game).
TEST(SavedCounts, StopAtTheIntLimit) {
  struct Case {
    const char* what;
    std::function<void()> prepare, act;
    std::function<int()> read;
  };
  const Case cases[] = {
      {"a won level's coins join a full balance", [] { DataManager::instance->SetCoin(INT_MAX); },
       [] {}, [] { return DataManager::instance->GetCoin(); }},
      {"the first-clear revive reward joins full revives", [] { DataManager::instance->SetSaveMe(INT_MAX); },
       [] {}, [] { return DataManager::instance->GetSaveMe(); }},
      {"the purse pays a video's coins into a full balance", [] { DataManager::instance->SetCoin(INT_MAX - 3); },
       [] { GrantCoins(CoinTable::coinFree); }, [] { return DataManager::instance->GetCoin(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path d = CaseDir("counts");
    {
      Game g(d);
      c.prepare();
      ASSERT_EQ(g.Win().result, "win");  // every coin taken: world 2 pays 2 first-clear revives
      c.act();
      EXPECT_EQ(c.read(), INT_MAX);
      // The counter's animation reaches the stored balance and ends.
      g.app.RunFrames(120);
      EXPECT_EQ(g.app.scene().sequences().ActiveCount(), 0u);
    }
    fs::remove_all(d);
  }
}

// Fills whose boxes hold more cells than a level may build are refused when
// the file is checked, naming the file and the piece, before any is built.
TEST(HostileFills, AreRefusedAtCheckWithTheirFileAndPlace) {
  struct Case {
    const char* what;
    std::string pieces;
    const char* place;
  };
  const Case cases[] = {
      {"a 1025 x 1025 floor", R"({"kind":"block","at":[-512,0,-512],"to":[512,0,512]})", "pieces[0]"},
      {"a cube of water", R"({"kind":"water","at":[-100,-100,-100],"to":[100,100,100]})", "pieces[0]"},
      {"many fills that add up", R"({"kind":"block","at":[0,0,0],"to":[99,0,99]},
        {"kind":"block","at":[0,1,0],"to":[99,1,99]},{"kind":"block","at":[0,2,0],"to":[99,2,99]})",
       "pieces[2]"},
  };
  LevelLook look;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = R"({"format":1,"name":"x","start":[0,1,0],"pieces":[)" + c.pieces +
                             R"(,{"kind":"exit","at":[0,0,1]}]})";
    const auto began = std::chrono::steady_clock::now();
    const auto checked = LevelFile::CheckText(text, "hostile.json", look);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_FALSE(checked) << "accepted";
    EXPECT_NE(checked.error.find(std::string("hostile.json: ") + c.place), std::string::npos) << checked.error;
    EXPECT_NE(checked.error.find("20000 cells"), std::string::npos) << checked.error;
    std::printf("[reliability] %s refused in %.3f ms\n", c.what, std::chrono::duration<double, std::milli>(took).count());
  }
}

// One unreadable package among good ones is reported and skipped; the ones
// after it still become worlds. A level in a package is held to a level
// file's bounds.
TEST(Packages, ABadOneIsSkippedAndTheLaterOnesAreRead) {
  const std::string good = CoinLevel("");
  const std::string hostile = R"({"format":1,"name":"x","start":[0,1,0],"pieces":[
    {"kind":"block","at":[-512,0,-512],"to":[512,0,512]},{"kind":"exit","at":[0,0,1]}]})";
  // A level padded past 4 MiB, packed with a packer that allows it.
  PackageLimits roomy;
  roomy.maxEntryBytes = 16u << 20;
  const std::string padded = good + std::string(5u << 20, ' ');
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"not a package", "this is not a zip archive", "cannot open world1.vx"},
      {"a level that fills a million cells", WorldPackage::Build("w7", {good, hostile}).value(), "20000 cells"},
      {"a level larger than a level file may be", WorldPackage::Build("w7", {padded}, roomy).value(), "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path d = CaseDir("packages");
    WriteBytes(d / "world1.vx", std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
    const std::string second = WorldPackage::Build("w2", {good, good}).value();
    WriteBytes(d / "world2.vx", std::vector<std::uint8_t>(second.begin(), second.end()));
    LogCapture log;
    const auto began = std::chrono::steady_clock::now();
    {
      Game g(d, "w2", /*packages=*/true);
      const auto& worlds = LevelManager::Instance->worlds;
      ASSERT_EQ(worlds.size(), 1u);
      EXPECT_EQ(worlds[0].name, "w2");
      EXPECT_TRUE(log.Contains(c.why));
      EXPECT_TRUE(log.Contains("skipped"));
      EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << "the bad package was built";
      EXPECT_EQ(g.Win().result, "win") << "the world after the bad package plays";
    }
    fs::remove_all(d);
  }
}

// A save the game cannot read is moved aside whole, whatever its size or
// kind, and the move is logged; a name that is a link or a pipe says so.
TEST(DamagedSaves, AreKeptByMovingThemAndEveryOddFileIsLogged) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* logged;
    fs::file_type keptAs;
  };
  const Case cases[] = {
      {"a save over 16 MiB",
       [](const fs::path& f) { WriteBytes(f, std::vector<std::uint8_t>((17u << 20), 0x41)); },
       "kept as DataGame.damaged", fs::file_type::regular},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a plain file",
       fs::file_type::fifo},
      {"a link to a text file",
       [](const fs::path& f) {
         WriteBytes(f.parent_path() / "notes.txt", {'h', 'i'});
         fs::create_symlink("notes.txt", f);
       },
       "is a symbolic link", fs::file_type::symlink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path d = CaseDir("odd-save");
    c.make(d / "DataGame");
    LogCapture log;
    {
      Game g(d);
      EXPECT_TRUE(log.Contains(c.logged));
      EXPECT_TRUE(log.Contains("[Data] the unreadable save was kept as DataGame.damaged"));
      EXPECT_EQ(g.Win().result, "win");
    }
    EXPECT_EQ(fs::symlink_status(d / "DataGame.damaged").type(), c.keptAs);
    EXPECT_TRUE(ProgressInFile(d).has_value()) << "the new save does not read";
    fs::remove_all(d);
  }
}

TEST(DamagedSaves, AFailureToKeepOneIsLoggedAndTheGameGoesOn) {
  const fs::path d = CaseDir("keep-fails");
  WriteBytes(d / "DataGame", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
  // A folder in the way, with something in it: the move cannot replace it.
  WriteBytes(d / "DataGame.damaged" / "x", {'x'});
  LogCapture log;
  {
    Game g(d);
    EXPECT_TRUE(log.Contains("[Data] the unreadable save could not be kept as DataGame.damaged"));
    EXPECT_EQ(g.Win().result, "win");
  }
  fs::remove_all(d);
}

TEST(DamagedSaves, ALinkToAGoodSaveIsReadAndLogged) {
  const fs::path d = CaseDir("linked-save");
  {
    Game g(d);
    DataManager::instance->SetCoin(42);
    g.app.runtime().Pause(true);
  }
  fs::rename(d / "DataGame", d / "real-save");
  fs::create_symlink("real-save", d / "DataGame");
  LogCapture log;
  Game g(d);
  EXPECT_EQ(DataManager::instance->GetCoin(), 42);
  EXPECT_TRUE(log.Contains("[Data] DataGame is a symbolic link"));
  EXPECT_FALSE(log.Contains("Player Data got problem"));
}

// The result line carries names and errors from outside; it stays one line
// of valid JSON with no raw control character for the terminal.
TEST(ResultLine, EscapesEveryStringItCarries) {
  Autoplay::Outcome o;
  o.level = "w1.0\"x";
  o.result = "error";
  o.error = "pieces[0].kind: unknown kind 'a\n\x1b[31mred\\'";
  const std::string line = o.ToJson();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  const auto doc = nlohmann::json::parse(line, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << line;
  EXPECT_EQ(doc["level"], o.level);
  EXPECT_EQ(doc["error"], o.error);
  // Bytes that are not UTF-8 become replacement marks, not broken JSON.
  EXPECT_FALSE(nlohmann::json::parse(JsonQuoted("\xff\xfe"), nullptr, false).is_discarded());
}
