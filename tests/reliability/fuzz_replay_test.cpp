#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "FuzzChecks.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/prefs/Prefs.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every seed and every input that once crashed a target goes through the
// same check as under the fuzzer; here the ordinary build (and the asan
// preset) run them on every test run.
TEST(FuzzReplay, EverySeedAndEveryFormerCrashIsHandled) {
  using Check = std::string (*)(fuzz::Input);
  const std::map<std::string, Check> checks = {{"nrbf", fuzz::CheckNrbf},
                                               {"package", fuzz::CheckPackage},
                                               {"level", fuzz::CheckLevelFile},
                                               {"prefs", fuzz::CheckPrefs},
                                               {"settings", fuzz::CheckSettings},
                                               {"listing", fuzz::CheckListing}};
  for (const auto& [target, check] : checks) {
    int replayed = 0;
    for (const fs::path& root : {fs::path(VOXELLE_FUZZ_DIR) / "corpus", fs::path(VOXELLE_CRASHES_DIR)}) {
      if (!fs::is_directory(root / target)) continue;
      for (const auto& e : fs::directory_iterator(root / target)) {
        const auto bytes = Bytes(e.path());
        EXPECT_EQ(check(bytes), "") << e.path();
        ++replayed;
      }
    }
    EXPECT_GT(replayed, 0) << "no inputs for " << target;
  }
}

}  // namespace

// Found by fuzz_level: a number beyond a double's range made the JSON
// library throw out_of_range, which escaped the parse and ended the game.
TEST(FuzzFindings, ALevelWithAHugeNumberIsRefusedNotFatal) {
  LevelLook look;
  const auto r = LevelFile::Parse(R"({"format": 1, "name": "t", "start": [0, 1, 1e3080], "pieces": []})", "big.json", look);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error.rfind("big.json: not valid JSON", 0), 0u) << r.error;
}

// Found by fuzz_prefs: a float beyond float's range read as infinity, was
// written back as null, and the next launch took the file for damaged.
TEST(FuzzFindings, PreferencesNeverWriteAFileThatCannotBeRead) {
  EXPECT_FALSE(Prefs::Parse(R"({"version": 1, "float": {"zoom": 1e39}})"));
  EXPECT_TRUE(Prefs::Parse(R"({"version": 1, "float": {"zoom": 3e38}})"));

  const fs::path dir = fs::temp_directory_path() / ("voxelle-rel-prefs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    FileSystem files(dir);
    Prefs prefs(&files);
    prefs.SetFloat("swipe", 80.f);
    LogCapture log;
    prefs.SetFloat("swipe", std::numeric_limits<float>::infinity());
    prefs.SetFloat("zoom", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains("[Prefs] refused a value that is not a finite number for 'swipe'"));
    EXPECT_FLOAT_EQ(prefs.GetFloat("swipe"), 80.f) << "the old value stays";
    EXPECT_FALSE(prefs.HasKey("zoom"));
  }
  FileSystem files(dir);
  LogCapture log;
  Prefs again(&files);
  EXPECT_FALSE(log.Contains("damaged"));
  EXPECT_FLOAT_EQ(again.GetFloat("swipe"), 80.f);
  fs::remove_all(dir);
}
