// Damaged and foreign saves, an unwritable data directory and a full disk:
// each ends in a game that plays, a log line that says what happened, and
// the unreadable file kept for support.
#include <random>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "game/save/records/data_state.h"
#include "game/save/records/purchase_data.h"

using namespace voxelle;
using namespace voxelle::testing;

namespace {

constexpr const char* kProblem = "[Data] Player Data got problem :( sorry to create new one.";

// A save with real progress, as the game writes it.
std::vector<std::uint8_t> RealSave() {
  const fs::path d = CaseDir("damaged-source");
  {
    TinyWorld w({SmallLevel(), SmallLevel()}, d);
    DataManager::instance->SetCoin(120);
    DataManager::instance->UnLockLevel("w1.1");
    DataManager::instance->UnlockCharacter("robot");
    w.app.runtime().Pause(true);
    w.keepData = true;
  }
  auto bytes = ReadBytes(d / "DataGame");
  fs::remove_all(d);
  return bytes;
}

// The game after launching on `dir`: it plays a roll and its state is sane.
void ExpectAPlayableGame(TinyWorld& w) {
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("w1.0"));
  w.game->StartGame();
  w.app.Step();
  w.Roll('D');
  EXPECT_NE(GameManager::gameState, GameState::None) << "the level did not start";
  EXPECT_EQ(w.swarm->countThread, 0);
}

struct Damage {
  std::string what;
  std::vector<std::uint8_t> bytes;
};

std::vector<Damage> DamagedSaves(const std::vector<std::uint8_t>& good) {
  std::vector<Damage> out;
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{17}, good.size() / 3, good.size() / 2,
                          good.size() - 1})
    out.push_back({"cut to " + std::to_string(cut) + " bytes", {good.begin(), good.begin() + long(cut)}});
  PurchaseData prices;
  prices.prices.emplace().Set("consumable_hint_10", "0,99 €");
  out.push_back({"a price list in place of the save", *prices.Encode()});
  out.push_back({"a level snapshot in place of the save", *DataState{}.Encode()});
  // The stream header's major version (bytes 9 to 12): a save from a newer format.
  auto newer = good;
  newer[9] = 2;
  out.push_back({"format version 2.0", newer});
  out.push_back({"text", {'{', '}', '\n'}});
  return out;
}

}  // namespace

TEST(DamagedSave, EachIsKeptAsideLoggedAndReplacedByAWorkingSave) {
  const auto good = RealSave();
  for (const auto& c : DamagedSaves(good)) {
    SCOPED_TRACE(c.what);
    const fs::path d = CaseDir("damaged");
    WriteBytes(d / "DataGame", c.bytes);
    LogCapture log;
    {
      TinyWorld w({SmallLevel(), SmallLevel()}, d);
      w.keepData = true;
      EXPECT_TRUE(log.Contains(kProblem));
      EXPECT_TRUE(log.Contains("[Data] the unreadable save was kept as DataGame.damaged"));
      EXPECT_EQ(ReadBytes(d / "DataGame.damaged"), c.bytes);
      ExpectAPlayableGame(w);
    }
    EXPECT_TRUE(ProgressInFile(d).has_value()) << "the new save does not read";
    fs::remove_all(d);
  }
}

TEST(DamagedSave, AFormatVersionFromTheFutureSaysSoInTheLog) {
  auto newer = RealSave();
  newer[9] = 2;
  const fs::path d = CaseDir("newer");
  WriteBytes(d / "DataGame", newer);
  LogCapture log;
  TinyWorld w({SmallLevel()}, d);
  EXPECT_TRUE(log.Contains("unsupported format version 2.0"));
}

// Random byte changes: either the save still reads (then its values are
// used) or it is handled as damaged; never a crash, never a stuck game.
TEST(DamagedSave, RandomMutationsNeverStopTheGame) {
  const auto good = RealSave();
  std::mt19937 rng(20240611);
  int refused = 0, read = 0;
  const int kMutants = 60;
  for (int i = 0; i < kMutants; ++i) {
    auto bytes = good;
    const int flips = 1 + int(rng() % 8);
    for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = std::uint8_t(rng());
    SCOPED_TRACE("mutant " + std::to_string(i));
    const fs::path d = CaseDir("mutant");
    WriteBytes(d / "DataGame", bytes);
    LogCapture log;
    {
      TinyWorld w({SmallLevel(), SmallLevel()}, d);
      w.keepData = true;
      if (log.Contains(kProblem)) {
        ++refused;
        EXPECT_EQ(ReadBytes(d / "DataGame.damaged"), bytes);
      } else {
        ++read;
      }
      w.game->StartGame();
      w.app.Step();
      w.Roll('D');
      EXPECT_EQ(w.swarm->countThread, 0);
      w.app.runtime().Pause(true);
    }
    EXPECT_TRUE(ProgressInFile(d).has_value());
    fs::remove_all(d);
  }
  std::printf("[reliability] %d mutated saves: %d refused and kept, %d still readable\n", kMutants, refused, read);
  EXPECT_GT(refused, 0);
}

// The data directory cannot be written (read-only) or the disk is full. As
// root a read-only mode does not stop writes, so the refusal comes through
// the file layer's fault seam, as the kernel would give it.
TEST(DamagedSave, AnUnwritableDirectoryOrAFullDiskLeavesEveryFileAsItWas) {
  const auto good = RealSave();
  struct Case {
    const char* what;
    WriteStep step;
    int error;
    bool damaged;
  };
  const Case cases[] = {{"read-only, good save", WriteStep::Create, EROFS, false},
                        {"read-only, damaged save", WriteStep::Create, EROFS, true},
                        {"disk full, good save", WriteStep::Write, ENOSPC, false},
                        {"disk full, damaged save", WriteStep::Write, ENOSPC, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path d = CaseDir("unwritable");
    const std::vector<std::uint8_t> saved = c.damaged ? std::vector<std::uint8_t>(good.begin(), good.begin() + 40) : good;
    WriteBytes(d / "DataGame", saved);
    SetWriteFaultHook([&](WriteStep step, const fs::path&) { return WriteFault{step == c.step ? c.error : 0}; });
    LogCapture log;
    {
      TinyWorld w({SmallLevel(), SmallLevel()}, d);
      w.keepData = true;
      EXPECT_EQ(log.Contains(kProblem), c.damaged);
      if (!c.damaged) {
        EXPECT_EQ(DataManager::instance->GetCoin(), 120);
      }
      DataManager::instance->SetCoin(7);
      w.app.runtime().Pause(true);
      EXPECT_TRUE(log.Contains(std::string("[Data] could not write the save: ") + "cannot ")) << "no clear line";
      EXPECT_TRUE(log.Contains(std::strerror(c.error)));
      ExpectAPlayableGame(w);
    }
    SetWriteFaultHook({});
    EXPECT_EQ(ReadBytes(d / "DataGame"), saved) << "the file on disk changed";
    EXPECT_EQ(Names(d), std::vector<std::string>{"DataGame"}) << "nothing else was left behind";
    fs::remove_all(d);
  }
}
