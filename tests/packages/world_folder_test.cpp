#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "game/catalogue/packages/WorldFolder.h"

using namespace voxelle;
using voxelle::testing::TempDir;

namespace {
void MakeWorld(const TempDir& d, const std::string& folder, const std::string& name, int levels) {
  std::string list;
  for (int i = 0; i < levels; ++i) {
    d.Write(folder + "/" + std::to_string(i) + ".json", "{\"world\":\"" + name + "\",\"i\":" + std::to_string(i) + "}");
    list += (i ? ",\"" : "\"") + std::to_string(i) + ".json\"";
  }
  d.Write(folder + "/world.json", "{\"name\":\"" + name + "\",\"levels\":[" + list + "]}");
}
}  // namespace

TEST(PackAllWorlds, NumbersWorldsInWorldOrderWithoutExtension) {
  TempDir src, dest;
  // Folder names sort differently from world order on purpose.
  MakeWorld(src, "zz-first", "w1", 11);
  MakeWorld(src, "aa-tenth", "w10", 1);
  MakeWorld(src, "mm-second", "w2", 10);
  src.Write("notes/readme.txt", "not a world");
  dest.Write("android/world4", "stale");
  dest.Write("android/world5", "stale");
  auto written = PackAllWorlds(src.path, dest.path);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(written.value(), (std::vector<std::string>{"world1", "world2", "world3"}));
  const std::vector<std::pair<std::string, std::size_t>> expected = {{"w1", 11}, {"w2", 10}, {"w10", 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto p = WorldPackage::Read(dest.path / "android" / ("world" + std::to_string(i + 1)));
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->name, expected[i].first);
    ASSERT_EQ(p->levels.size(), expected[i].second);
    EXPECT_EQ(p->levels.back(), "{\"world\":\"" + expected[i].first + "\",\"i\":" +
                                    std::to_string(expected[i].second - 1) + "}");
  }
  EXPECT_FALSE(std::filesystem::exists(dest.path / "android" / "world4"));
  EXPECT_FALSE(std::filesystem::exists(dest.path / "android" / "world5"));
}

TEST(WorldFolder, RefusesBadIndexesAndLevels) {
  struct Case {
    std::string what;
    std::string worldJson;
    std::string errorContains;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{", "not a JSON object"},
      {"no name", "{\"levels\":[\"0.json\"]}", "\"name\""},
      {"name with a slash", "{\"name\":\"../w1\",\"levels\":[\"0.json\"]}", "\"name\""},
      {"no levels", "{\"name\":\"w1\",\"levels\":[]}", "\"levels\""},
      {"climbing level", "{\"name\":\"w1\",\"levels\":[\"../secret.json\"]}", "plain file names"},
      {"absolute level", "{\"name\":\"w1\",\"levels\":[\"/etc/passwd\"]}", "plain file names"},
      {"nested level", "{\"name\":\"w1\",\"levels\":[\"sub/0.json\"]}", "plain file names"},
      {"missing level", "{\"name\":\"w1\",\"levels\":[\"0.json\",\"9.json\"]}", "9.json"},
      {"broken level", "{\"name\":\"w1\",\"levels\":[\"bad.json\"]}", "bad.json: not a JSON object"},
  };
  for (const auto& c : cases) {
    TempDir d;
    d.Write("w/0.json", "{}");
    d.Write("w/bad.json", "{\"unclosed\": ");
    d.Write("secret.json", "{}");
    d.Write("w/world.json", c.worldJson);
    auto r = WorldFolder::Read(d.path / "w");
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error().find(c.errorContains), std::string::npos) << c.what << ": " << r.error();
  }
}

TEST(PackAllWorlds, ABrokenWorldOrTwoWorldsOfOneNameStopThePack) {
  TempDir src, dest;
  MakeWorld(src, "a", "w1", 1);
  MakeWorld(src, "b", "w1", 2);
  auto r = PackAllWorlds(src.path, dest.path);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("two world folders are named w1"), std::string::npos) << r.error();
  EXPECT_FALSE(std::filesystem::exists(dest.path / "android"));
}
