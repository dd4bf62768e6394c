#include <gtest/gtest.h>

#include <algorithm>

#include "support/TempDir.h"
#include "game/catalogue/packages/PackageManifest.h"
#include "game/catalogue/packages/PackageName.h"
#include "lib/archive/Sha256.h"
#include "game/catalogue/packages/WorldPackage.h"
#include "lib/archive/ZipWriter.h"

using namespace voxelle;
using voxelle::testing::TempDir;

namespace {

std::vector<std::string> Levels(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("{\"format\":1,\"name\":\"level " + std::to_string(i) + "\"}");
  return out;
}

std::string Manifest(const std::string& name, const std::vector<std::string>& levels, int format = 1) {
  PackageManifest m;
  m.format = format;
  m.name = name;
  for (std::size_t i = 0; i < levels.size(); ++i)
    m.levels.push_back({PackageManifest::LevelEntryName(i), levels[i].size(), Sha256Hex(levels[i])});
  return m.ToJson();
}

// A package assembled entry by entry, so a case can bend one thing.
std::string Zip(const std::vector<ZipWriter::Entry>& entries) {
  ZipWriter w;
  for (const auto& e : entries) w.Add(e);
  auto bytes = w.Finish();
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? bytes.value() : std::string();
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace

TEST(Sha256, MatchesPublishedDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PackageName, OnlyLettersDigitsDashAndUnderscore) {
  for (const char* good : {"world1", "w1", "World_2-b", "0"}) EXPECT_TRUE(IsPackageName(good)) << good;
  for (const std::string& bad : std::vector<std::string>{"", "../world1", "world1.vx", "a/b", "a b", "/abs", "wörld", "a\\b",
                                std::string(65, 'a'), std::string("w\0", 2)})
    EXPECT_FALSE(IsPackageName(bad)) << bad;
}

TEST(WorldPackage, RoundTripsNameAndLevelsInOrder) {
  TempDir dir;
  const auto levels = Levels(12);  // past 10, where text order and level order differ
  ASSERT_TRUE(WorldPackage::Write(dir.path / "world1.vx", "w1", levels).ok());
  std::vector<std::string> seen;
  auto read = WorldPackage::Read(dir.path / "world1.vx", [&](std::string_view json, std::string_view entry) {
    seen.push_back(std::string(entry));
    EXPECT_EQ(json, levels[seen.size() - 1]);
    return PackageStatus::Ok();
  });
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->name, "w1");
  EXPECT_EQ(read->levels, levels);
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(seen[11], "levels/11.json");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"world1.vx"});  // no temporary left beside it
  // Same input, same bytes: packages can be rebuilt and compared.
  EXPECT_EQ(WorldPackage::Build("w1", levels).value(), WorldPackage::Build("w1", levels).value());
}

TEST(WorldPackage, BuildRefusesWhatReadWouldRefuse) {
  EXPECT_FALSE(WorldPackage::Build("../w1", Levels(1)).ok());
  EXPECT_FALSE(WorldPackage::Build("w1", {}).ok());
  PackageLimits small;
  small.maxEntryBytes = 10;
  EXPECT_FALSE(WorldPackage::Build("w1", Levels(1), small).ok());
  TempDir dir;
  EXPECT_FALSE(WorldPackage::Write(dir.path / "x.vx", "bad name", Levels(1)).ok());
  EXPECT_TRUE(dir.Names().empty());
}

TEST(WorldPackage, TheValidatorsRefusalNamesTheEntry) {
  const auto bytes = WorldPackage::Build("w1", Levels(5)).value();
  auto r = WorldPackage::Parse(bytes, [](std::string_view, std::string_view entry) {
    return entry == "levels/3.json" ? PackageStatus::Fail("pieces: the level has no exit") : PackageStatus::Ok();
  });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "levels/3.json: pieces: the level has no exit");
}

struct HostileCase {
  std::string what;
  std::string bytes;
  std::string errorContains;
};

TEST(WorldPackage, RefusesHostileOrDamagedArchives) {
  const auto levels = Levels(3);
  const std::string manifest = Manifest("w1", levels);
  auto good = [&] {
    std::vector<ZipWriter::Entry> e{{"manifest.json", manifest}};
    for (std::size_t i = 0; i < levels.size(); ++i) e.push_back({PackageManifest::LevelEntryName(i), levels[i]});
    return e;
  };
  auto with = [&](auto change) {
    auto e = good();
    change(e);
    return Zip(e);
  };
  const std::string valid = Zip(good());
  ASSERT_TRUE(WorldPackage::Parse(valid).ok()) << WorldPackage::Parse(valid).error();

  std::vector<HostileCase> cases = {
      {"empty file", "", "empty archive"},
      {"garbage", std::string(4096, 'G'), "not a zip"},
      {"html error page", "<html><body>502 Bad Gateway</body></html>", "not a zip"},
      {"truncated archive", valid.substr(0, valid.size() / 2), "not a zip"},
      {"central directory cut", valid.substr(0, valid.size() - 30), "not a zip"},
      {"format 2", with([&](auto& e) { e[0].bytes = Manifest("w1", levels, 2); }), "format version 2"},
      {"manifest not JSON", with([](auto& e) { e[0].bytes = "{nope"; }), "manifest: not a JSON object"},
      {"no manifest", with([](auto& e) { e.erase(e.begin()); }), "no manifest.json"},
      {"changed level", with([](auto& e) { e[2].bytes[2] = 'F'; }), "levels/1.json: checksum mismatch"},
      {"longer level", with([](auto& e) { e[3].bytes += " "; }), "levels/2.json: size differs"},
      {"missing level", with([](auto& e) { e.pop_back(); }), "manifest lists 3 levels, the archive holds 2"},
      {"gap in numbering", with([](auto& e) { e[3].name = "levels/7.json"; }), "numbered 0 to n-1"},
      {"extra entry", with([](auto& e) { e.push_back({"levels/extra.json", "{}"}); }), "unexpected entry"},
      {"leading zero", with([](auto& e) { e[1].name = "levels/00.json"; }), "unexpected entry"},
      {"climbing name", with([](auto& e) { e.push_back({"../../.bashrc", "x"}); }), "unexpected entry '../../.bashrc'"},
      {"absolute name", with([](auto& e) { e.push_back({"/etc/passwd", "x"}); }), "unexpected entry"},
      {"nested climb", with([](auto& e) { e[3].name = "levels/../2.json"; }), "unexpected entry"},
      {"symbolic link", with([](auto& e) { e[3].unixMode = 0120777; }), "not a plain file"},
      {"directory entry", with([](auto& e) { e.push_back({"levels/", ""}); }), "unexpected entry"},
      {"device entry", with([](auto& e) { e[1].unixMode = 0020644; }), "not a plain file"},
      {"bad world name", with([&](auto& e) { e[0].bytes = Manifest("../w1", levels); }), "world name"},
      {"manifest entry renamed",
       with([&](auto& e) { e[0].bytes = Replace(manifest, "levels/1.json", "levels/9.json"); }),
       "level 1 is not levels/1.json"},
      // Same length, so the archive stays well formed: two entries named levels/0.json.
      {"duplicate names", Replace(valid, "levels/1.json", "levels/0.json"), ""},
  };
  for (const auto& c : cases) {
    auto r = WorldPackage::Parse(c.bytes, [](std::string_view, std::string_view) { return PackageStatus::Ok(); });
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error().find(c.errorContains), std::string::npos) << c.what << ": " << r.error();
  }
}

TEST(WorldPackage, SizeCountAndExpansionLimitsHoldBeforeDecompressing) {
  const std::string zeros(4u << 20, '\0');  // 4 MiB that deflate to a few KiB
  PackageLimits limits;
  struct Case {
    std::string what;
    std::function<void(PackageLimits&)> tighten;
    std::string bytes;
    std::string errorContains;
  };
  const auto three = WorldPackage::Build("w1", Levels(3)).value();
  const auto bomb = Zip({{"manifest.json", Manifest("w1", {zeros})}, {"levels/0.json", zeros}});
  const std::vector<Case> cases = {
      {"package bytes", [](PackageLimits& l) { l.maxPackageBytes = 100; }, three, "package larger than 100"},
      {"entry count", [](PackageLimits& l) { l.maxLevels = 2; }, three, "too many entries"},
      {"entry size", [](PackageLimits& l) { l.maxEntryBytes = 20; }, three, "larger than 20"},
      {"total size", [](PackageLimits& l) { l.maxTotalBytes = 100; }, three, "entries larger than 100"},
      {"expansion ratio", [](PackageLimits&) {}, bomb, "expands too much"},
  };
  for (const auto& c : cases) {
    PackageLimits l;
    c.tighten(l);
    auto r = WorldPackage::Parse(c.bytes, {}, l);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error().find(c.errorContains), std::string::npos) << c.what << ": " << r.error();
  }
  // The same zeros pass once the ratio allows them: the limit, not the content, refused them.
  limits.maxRatio = 1e6;
  EXPECT_TRUE(WorldPackage::Parse(bomb, {}, limits).ok());
}

TEST(WorldPackage, EveryTruncationIsRefused) {
  const auto bytes = WorldPackage::Build("w1", Levels(2)).value();
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    EXPECT_FALSE(WorldPackage::Parse(std::string_view(bytes).substr(0, n)).ok()) << n;
  }
}

TEST(WorldPackage, AFlippedByteInsideALevelIsCaught) {
  // Stored (not deflated) so the level's bytes appear verbatim in the archive.
  const auto levels = Levels(2);
  const std::string valid = Zip({{"manifest.json", Manifest("w1", levels)},
                                 {"levels/0.json", levels[0], 0100644, false},
                                 {"levels/1.json", levels[1], 0100644, false}});
  ASSERT_TRUE(WorldPackage::Parse(valid).ok());
  const std::size_t at = valid.find(levels[1]);
  ASSERT_NE(at, std::string::npos);
  std::string damaged = valid;
  damaged[at + 5] ^= 0x01;
  EXPECT_FALSE(WorldPackage::Parse(damaged).ok());
}

TEST(WorldPackage, ReadReportsMissingFiles) {
  TempDir dir;
  auto r = WorldPackage::Read(dir.path / "world9.vx");
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.error().empty());
}
