// Crashes and write failures at every step of every save a session makes:
// each write call, the flush, the close, the rename and the directory flush.
// The next launch must read the old progress or the new, never less.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

using namespace voxelle;
using namespace voxelle::testing;

namespace {

// Every write call writes at most this much, so a save takes several.
constexpr std::size_t kWriteCallBytes = 512;

// Installs a hook for its lifetime; counts the steps it has seen.
class FaultPlan {
 public:
  using Decide = std::function<WriteFault(int index, WriteStep step)>;
  explicit FaultPlan(Decide decide) : decide_(std::move(decide)) {
    SetWriteFaultHook([this](WriteStep step, const fs::path& path) {
      steps_.push_back(std::string(WriteStepName(step)) + " " + path.filename().string());
      WriteFault f = decide_(int(steps_.size()) - 1, step);
      if (step == WriteStep::Write) f.maxBytes = std::min(f.maxBytes, kWriteCallBytes);
      return f;
    });
  }
  ~FaultPlan() { SetWriteFaultHook({}); }
  FaultPlan(const FaultPlan&) = delete;
  FaultPlan& operator=(const FaultPlan&) = delete;
  const std::vector<std::string>& steps() const { return steps_; }

 private:
  Decide decide_;
  std::vector<std::string> steps_;
};

// The session under test, on a directory holding the old progress: the
// player gains coins, a level and a character, the shop stores its prices,
// an option changes, and the game is paused (a save moment).
void PlaySession(const fs::path& dir) {
  TinyWorld w({SmallLevel(), SmallLevel()}, dir);
  w.keepData = true;
  DataManager& d = *DataManager::instance;
  d.SetCoin(d.GetCoin() + 40);
  d.UnLockLevel("w1.2");
  d.UnlockCharacter("Frog");
  PurchaseData::Dictionary prices;
  prices.Set("consumable_hint_10", "0,99 €");
  d.SavePricePurchase(prices);
  d.SetIntData("sendmail", 1);
  w.app.runtime().Pause(true);
}

// A first launch: the new save and the option defaults are written.
void FirstLaunch(const fs::path& dir) {
  TinyWorld w({SmallLevel()}, dir);
  w.keepData = true;
}

struct Scenario {
  const char* name;
  std::function<void(const fs::path&)> run;
  bool startsEmpty;
};

class CrashSafeSave : public ::testing::Test {
 protected:
  // The progress before the session: coins, two levels, two characters.
  void SetUp() override {
    base_ = CaseDir("crash-base");
    TinyWorld w({SmallLevel(), SmallLevel()}, base_);
    w.keepData = true;
    DataManager& d = *DataManager::instance;
    d.SetCoin(5);
    d.UnLockLevel("w1.1");
    d.UnlockCharacter("robot");
    w.app.runtime().Pause(true);
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path Fresh(bool empty) {
    const fs::path d = CaseDir("crash-case");
    if (!empty) CopyDir(base_, d);
    return d;
  }

  // What the session leaves when nothing goes wrong.
  Progress Expected(const Scenario& s, std::vector<std::string>* steps) {
    const fs::path d = Fresh(s.startsEmpty);
    {
      FaultPlan count([](int, WriteStep) { return WriteFault{}; });
      s.run(d);
      *steps = count.steps();
    }
    auto p = ProgressInFile(d);
    EXPECT_TRUE(p.has_value());
    fs::remove_all(d);
    return p.value_or(Progress{});
  }

  // After a fault: the save is the old or the new one (or, from an empty
  // directory, none yet), the prefs read, and the next launch takes the
  // save without complaint and keeps it.
  void CheckNextLaunch(const fs::path& d, const std::optional<Progress>& before, const Progress& after,
                       const std::string& what) {
    SCOPED_TRACE(what);
    const auto found = ProgressInFile(d);
    if (found) {
      EXPECT_TRUE(*found == after || (before && *found == *before)) << Describe(*found);
      if (before) {
        EXPECT_TRUE(Includes(found->levels, before->levels)) << "levels lost: " << Describe(*found);
        EXPECT_TRUE(Includes(found->characters, before->characters)) << "characters lost: " << Describe(*found);
      }
    } else {
      EXPECT_FALSE(before.has_value()) << "the old save is gone";
      EXPECT_FALSE(fs::exists(d / "DataGame")) << "an unreadable save was left";
    }
    if (fs::exists(d / "prefs.json")) {
      const auto prefs = ReadBytes(d / "prefs.json");
      EXPECT_TRUE(Prefs::Parse(std::string(prefs.begin(), prefs.end()))) << "prefs.json unreadable";
    }
    LogCapture log;
    {
      TinyWorld next({SmallLevel(), SmallLevel()}, d);
      next.keepData = true;
      EXPECT_FALSE(log.Contains("Player Data got problem"));
      EXPECT_FALSE(log.Contains("damaged"));
      if (found) {
        EXPECT_EQ(DataManager::instance->GetCoin(), found->coins);
        for (const auto& l : found->levels) EXPECT_TRUE(DataManager::instance->CheckUnlockLevel(l)) << l;
      }
      next.app.runtime().Pause(true);  // the next save clears what the crash left half-written
    }
    for (const auto& n : Names(d)) EXPECT_EQ(n.find(".DataGame.tmp"), std::string::npos) << n;
    ++checked_;
  }

  void RunEveryFault(const Scenario& s) {
    std::vector<std::string> steps;
    const Progress after = Expected(s, &steps);
    const std::optional<Progress> before = s.startsEmpty ? std::nullopt : ProgressInFile(base_);
    ASSERT_GT(steps.size(), 10u) << "the session wrote almost nothing";
    for (int k = 0; k < int(steps.size()); ++k) {
      // The process dies just before step k (so also just after step k-1).
      {
        const fs::path d = Fresh(s.startsEmpty);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          FaultPlan die([k](int i, WriteStep) {
            if (i == k) ::_exit(0);
            return WriteFault{};
          });
          s.run(d);
          ::_exit(3);  // the session ended before step k: the count was wrong
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << k << " never came";
        CheckNextLaunch(d, before, after, std::string(s.name) + ": died before " + steps[std::size_t(k)]);
        fs::remove_all(d);
      }
      // Step k fails (an I/O error, then a full disk); the game goes on.
      for (int error : {EIO, ENOSPC}) {
        const fs::path d = Fresh(s.startsEmpty);
        {
          FaultPlan fail([k, error](int i, WriteStep) { return WriteFault{i == k ? error : 0}; });
          s.run(d);
        }
        CheckNextLaunch(d, before, after,
                        std::string(s.name) + ": " + std::strerror(error) + " at " + steps[std::size_t(k)]);
        fs::remove_all(d);
      }
      injected_ += 3;
    }
    std::printf("[reliability] %s: %zu write steps, %d faults injected, %d next launches checked\n", s.name,
                steps.size(), injected_, checked_);
  }

  fs::path base_;
  int injected_ = 0, checked_ = 0;
};

}  // namespace

TEST_F(CrashSafeSave, ASessionThatDiesOrFailsAtAnyWriteStepKeepsTheOldOrTheNewSave) {
  RunEveryFault({"session", PlaySession, false});
}

TEST_F(CrashSafeSave, AFirstLaunchThatDiesOrFailsAtAnyWriteStepStartsCleanNextTime) {
  RunEveryFault({"first launch", FirstLaunch, true});
}

// The seam itself: a refused step leaves the old file and no temporary.
TEST(WriteFaults, EveryRefusedStepBeforeTheRenameKeepsTheOldFile) {
  const fs::path d = CaseDir("write-step");
  FileSystem files(d);
  ASSERT_TRUE(files.WriteAtomic("f", "old"));
  for (WriteStep refused : {WriteStep::Create, WriteStep::Write, WriteStep::Flush, WriteStep::Close, WriteStep::Rename}) {
    SCOPED_TRACE(WriteStepName(refused));
    {
      FaultPlan plan([refused](int, WriteStep step) { return WriteFault{step == refused ? EROFS : 0}; });
      std::string error;
      EXPECT_FALSE(files.WriteAtomic("f", std::string(3000, 'n'), &error));
      EXPECT_NE(error.find(std::strerror(EROFS)), std::string::npos) << error;
    }
    EXPECT_EQ(*files.Read("f"), "old");
    EXPECT_EQ(Names(d), std::vector<std::string>{"f"});
  }
  {
    // After the rename the new file is in place, whatever the directory flush does.
    FaultPlan plan([](int, WriteStep step) { return WriteFault{step == WriteStep::FlushDirectory ? EIO : 0}; });
    EXPECT_TRUE(files.WriteAtomic("f", "new"));
  }
  EXPECT_EQ(*files.Read("f"), "new");
  fs::remove_all(d);
}

// Every file a session writes has its bytes flushed before the rename, so a
// crash never leaves a torn one; the save's rename is flushed too, the
// preferences' (rewritten at every change) is not.
TEST_F(CrashSafeSave, EveryWriteFlushesItsBytesBeforeTheRenameAndOnlyTheSaveItsDirectory) {
  std::vector<std::string> steps;
  Expected({"session", PlaySession, false}, &steps);
  std::map<std::string, int> directoryFlushes, renames;
  std::set<std::string> flushed;
  for (const std::string& step : steps) {
    const std::string file = step.substr(step.rfind(' ') + 1);
    if (step.starts_with("flush directory")) ++directoryFlushes[file];
    else if (step.starts_with("flush")) flushed.insert(file);
    else if (step.starts_with("rename")) {
      EXPECT_TRUE(flushed.count(file)) << file << " renamed before its bytes were flushed";
      ++renames[file];
    } else if (step.starts_with("create")) {
      flushed.erase(file);
    }
  }
  ASSERT_GT(renames["DataGame"], 0);
  ASSERT_GT(renames["prefs.json"], 0);
  EXPECT_EQ(directoryFlushes["DataGame"], renames["DataGame"]);
  EXPECT_EQ(directoryFlushes["prefs.json"], 0);
}

// Only a folder marked as scratch goes without flushes; whatever a write
// asks for, the file still lands whole under its name.
TEST(WriteFaults, OnlyAScratchFolderIsWrittenWithoutFlushes) {
  const fs::path d = CaseDir("scratch");
  struct Case {
    bool scratch;
    Durability asked;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {false, Durability::Lasting, {"create", "write", "flush", "close", "rename", "flush directory"}},
      {false, Durability::Whole, {"create", "write", "flush", "close", "rename"}},
      {true, Durability::Lasting, {"create", "write", "close", "rename"}},
      {true, Durability::Whole, {"create", "write", "close", "rename"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scratch ? "scratch " : "") + "durability " + std::to_string(int(c.asked)));
    FileSystem files(d, c.scratch);
    std::vector<std::string> steps;
    {
      FaultPlan plan([](int, WriteStep) { return WriteFault{}; });
      ASSERT_TRUE(files.WriteAtomic("f", "bytes", nullptr, c.asked));
      for (const std::string& s : plan.steps()) steps.push_back(s.substr(0, s.rfind(' ')));
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(*files.Read("f"), "bytes");
    EXPECT_EQ(Names(d), std::vector<std::string>{"f"});
  }
  fs::remove_all(d);
}

TEST(WriteFaults, TemporariesLeftByACrashAreRemovedAtTheNextWriteOfThatFile) {
  const fs::path d = CaseDir("stale-temp");
  FileSystem files(d);
  WriteBytes(d / ".DataGame.tmp123", {1, 2});
  WriteBytes(d / ".prefs.json.tmp9", {3});
  ASSERT_TRUE(files.WriteAtomic("DataGame", "save"));
  EXPECT_EQ(Names(d), (std::vector<std::string>{".prefs.json.tmp9", "DataGame"})) << "only DataGame's own";
  fs::remove_all(d);
}
