#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/prefs/Prefs.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {
struct TempDir : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("voxelle-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void WriteRaw(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};
}  // namespace

TEST_F(TempDir, PrefsAreWrittenAtOnceAndReadBack) {
  FileSystem files(dir);
  {
    Prefs p(&files);
    p.SetInt("sound", 1);
    p.SetFloat("swipe", 100.5f);
    p.SetString("CharacterSelected", "robot");
  }
  Prefs again(&files);
  EXPECT_EQ(again.GetInt("sound"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("swipe"), 100.5f);
  EXPECT_EQ(again.GetString("CharacterSelected"), "robot");
  EXPECT_EQ(again.GetInt("swipe", -1), -1) << "a float key is not read as an integer";
  EXPECT_EQ(again.GetInt("missing", 7), 7);
  again.DeleteAll();
  EXPECT_FALSE(Prefs(&files).HasKey("sound"));
  // No temporary files left behind by the atomic writes.
  EXPECT_EQ(files.List(".*").size(), 0u);
}

TEST_F(TempDir, ADamagedPrefsFileFallsBackToDefaultsAndIsKept) {
  const char* damaged[] = {"{not json", "[1,2,3]", R"({"int":{"sound":"loud"}})", R"({"int":{"x":99999999999}})",
                           ""};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    WriteRaw(Prefs::kFileName, text);
    FileSystem files(dir);
    LogCapture logs;
    Prefs p(&files);
    EXPECT_FALSE(p.HasKey("sound"));
    EXPECT_TRUE(logs.Contains("[Prefs]"));
    EXPECT_TRUE(files.Exists("prefs.json.damaged"));
    p.SetInt("sound", 0);  // and it keeps working
    EXPECT_EQ(Prefs(&files).GetInt("sound", 5), 0);
  }
}

// A file the reader takes must be written back no larger than it takes:
// a compact file just under the cap, changed once, reads again next time.
TEST_F(TempDir, APrefsFileNearTheCapStaysReadableAfterAChange) {
  std::string text = R"({"version":1,"text":{)";
  for (int i = 0; i < 64; ++i) text += (i ? "," : "") + ("\"k" + std::to_string(i) + "\":\"" + std::string(16000, 'x') + "\"");
  text += "}}";
  text += std::string(Prefs::kMaxFileBytes - 400 - text.size(), ' ');  // 1,048,176 bytes, as found in the field
  ASSERT_EQ(text.size(), 1048176u);
  WriteRaw(Prefs::kFileName, text);
  FileSystem files(dir);
  {
    Prefs p(&files);
    ASSERT_TRUE(p.HasKey("k63"));
    p.SetInt("sound", 1);
  }
  EXPECT_LE(fs::file_size(dir / Prefs::kFileName), Prefs::kMaxFileBytes);
  LogCapture logs;
  Prefs again(&files);
  EXPECT_TRUE(again.HasKey("k63"));
  EXPECT_EQ(again.GetInt("sound"), 1);
  EXPECT_FALSE(files.Exists("prefs.json.damaged"));
}

TEST_F(TempDir, AChangeThatWouldOutgrowTheReaderIsRefusedAndTheOldFileKept) {
  FileSystem files(dir);
  LogCapture logs;
  {
    Prefs p(&files);
    p.SetString("a", std::string(600000, 'a'));
    p.SetString("b", std::string(600000, 'b'));
    EXPECT_TRUE(logs.Contains("[Prefs] refused a change"));
    EXPECT_FALSE(p.HasKey("b")) << "memory and file must agree";
  }
  Prefs again(&files);
  EXPECT_TRUE(again.HasKey("a"));
  EXPECT_FALSE(files.Exists("prefs.json.damaged"));
}

// Valid JSON laid out another way (a hand edit, another program, a later
// version) is not silently replaced: it is logged and kept aside.
TEST_F(TempDir, AnotherLayoutIsLoggedAndKept) {
  const char* layouts[] = {R"({"sound":1,"CharacterSelected":"robot"})", R"({"version":2,"int":{"sound":1}})"};
  for (const char* text : layouts) {
    SCOPED_TRACE(text);
    WriteRaw(Prefs::kFileName, text);
    FileSystem files(dir);
    LogCapture logs;
    Prefs p(&files);
    EXPECT_TRUE(logs.Contains("another layout"));
    EXPECT_TRUE(logs.Contains("kept as prefs.json.damaged"));
    EXPECT_EQ(files.Read("prefs.json.damaged"), std::string(text));
  }
}

TEST(FileNames, OnlyNamesInsideTheDataDirectoryAreAccepted) {
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {{"DataGame", true},  {"w1.3", true},     {"packs/world1.vx", true}, {"", false},
                        {"/etc/passwd", false}, {"../x", false}, {"a/../../x", false},      {"a//b", false},
                        {".", false},        {"..", false},      {"a/./b", false}};
  for (const auto& c : cases) EXPECT_EQ(FileSystem::IsSafeName(c.name), c.ok) << c.name;
}

TEST(FileNames, PatternsMatchLikeAShellGlob) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {{"*.vx", "world1.vx", true},   {"*.vx", "world1.vx.tmp", false}, {"w*", "w1.0", true},
                        {"w*", "DataGame", false},     {"world?.vx", "world2.vx", true}, {"world?.vx", "world12.vx", false},
                        {"*", "", true},               {"a*b*c", "aXbYc", true},         {"a*b*c", "aXbY", false}};
  for (const auto& c : cases) EXPECT_EQ(FileSystem::MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(TempDir, FilesAreCreatedReadListedAndDeleted) {
  FileSystem files(dir / "nested");
  EXPECT_FALSE(files.Exists("DataGame"));
  ASSERT_TRUE(files.WriteAtomic("DataGame", std::string("\0\1\2", 3)));
  ASSERT_TRUE(files.WriteAtomic("w1.0", "x"));
  EXPECT_EQ(files.Read("DataGame")->size(), 3u);
  EXPECT_EQ(files.List("w*"), (std::vector<std::string>{"w1.0"}));
  EXPECT_FALSE(files.Read("DataGame", 2).has_value()) << "reads are bounded";
  EXPECT_TRUE(files.Delete("w1.0"));
  EXPECT_FALSE(files.Exists("w1.0"));
  EXPECT_FALSE(files.WriteAtomic("../escape", "x"));
  EXPECT_EQ(files.DataPathWithSlash().back(), '/');
}

TEST(DataDirectory, EnvironmentChoosesTheFolder) {
  const char* oldData = std::getenv("VOXELLE_DATA_DIR");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedData = oldData ? oldData : "", savedXdg = oldXdg ? oldXdg : "";
  ::setenv("VOXELLE_DATA_DIR", "/tmp/vx-override", 1);
  EXPECT_EQ(FileSystem::DefaultDataDir(), fs::path("/tmp/vx-override"));
  ::unsetenv("VOXELLE_DATA_DIR");
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(FileSystem::DefaultDataDir(), fs::path("/tmp/xdg/voxelle"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileSystem::DefaultDataDir().filename(), "voxelle");
  if (oldData) ::setenv("VOXELLE_DATA_DIR", savedData.c_str(), 1);
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
