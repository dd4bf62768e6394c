#include "game/catalogue/packages/WorldPackage.h"

#include <charconv>
#include <set>

#include "engine/files/FileSystem.h"
#include "game/catalogue/packages/PackageManifest.h"
#include "game/catalogue/packages/PackageName.h"
#include "lib/archive/Sha256.h"
#include "lib/archive/ZipReader.h"
#include "lib/archive/ZipWriter.h"

namespace voxelle {

namespace {

using ReadResult = PackageResult<WorldPackage>;

// The level number of "levels/<n>.json" written without leading zeros, or -1.
long LevelNumber(std::string_view name, std::size_t maxLevels) {
  constexpr std::string_view prefix = "levels/", suffix = ".json";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return -1;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 1 && digits.front() == '0') return -1;
  unsigned long n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || n >= maxLevels) return -1;
  return long(n);
}

// What the central directory claims, before anything is decompressed.
PackageStatus CheckListing(const ZipReader& zip, const PackageLimits& limits, std::size_t* manifestIndex,
                           std::vector<std::size_t>* levelIndex) {
  const auto& entries = zip.entries();
  if (entries.empty()) return PackageStatus::Fail("empty archive");
  if (entries.size() > limits.maxLevels + 1) return PackageStatus::Fail("too many entries");
  std::set<std::string> seen;
  std::uint64_t total = 0;
  bool haveManifest = false;
  std::vector<long> numbers(entries.size(), -1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipReader::Info& e = entries[i];
    const std::string shown = e.name.substr(0, 80);
    if (!seen.insert(e.name).second) return PackageStatus::Fail("entry '" + shown + "' appears twice");
    const bool isManifest = e.name == PackageManifest::kEntryName;
    numbers[i] = isManifest ? -1 : LevelNumber(e.name, limits.maxLevels);
    if (!isManifest && numbers[i] < 0) return PackageStatus::Fail("unexpected entry '" + shown + "'");
    if (!e.regularFile) return PackageStatus::Fail("entry '" + shown + "' is not a plain file");
    if (e.encrypted) return PackageStatus::Fail("entry '" + shown + "' is encrypted");
    if (!e.stored && !e.deflated) return PackageStatus::Fail("entry '" + shown + "' uses an unknown compression");
    const std::size_t cap = isManifest ? limits.maxManifestBytes : limits.maxEntryBytes;
    if (e.size > cap) return PackageStatus::Fail("entry '" + shown + "' is larger than " + std::to_string(cap));
    if (e.size > limits.ratioFloorBytes && double(e.size) > limits.maxRatio * double(e.compressedSize))
      return PackageStatus::Fail("entry '" + shown + "' expands too much");
    total += e.size;
    if (total > limits.maxTotalBytes) return PackageStatus::Fail("entries larger than " + std::to_string(limits.maxTotalBytes));
    if (isManifest) {
      haveManifest = true;
      *manifestIndex = i;
    }
  }
  if (!haveManifest) return PackageStatus::Fail("no manifest.json");
  // Levels must be exactly 0 .. n-1.
  const std::size_t levelCount = entries.size() - 1;
  levelIndex->assign(levelCount, entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (numbers[i] < 0) continue;
    if (std::size_t(numbers[i]) >= levelCount) return PackageStatus::Fail("level entries are not numbered 0 to n-1");
    (*levelIndex)[std::size_t(numbers[i])] = i;
  }
  if (levelCount == 0) return PackageStatus::Fail("no level in the package");
  return PackageStatus::Ok();
}

}  // namespace

ReadResult WorldPackage::Read(const std::filesystem::path& path, const LevelValidator& validate,
                              const PackageLimits& limits) {
  std::string error;
  auto bytes = ReadFileBounded(path, limits.maxPackageBytes, &error);
  if (!bytes) return ReadResult::Fail(error);
  auto r = Parse(*bytes, validate, limits);
  if (!r) return ReadResult::Fail(path.filename().string() + ": " + r.error());
  return r;
}

ReadResult WorldPackage::Parse(std::string_view bytes, const LevelValidator& validate, const PackageLimits& limits) {
  if (bytes.size() > limits.maxPackageBytes) return ReadResult::Fail("package larger than " + std::to_string(limits.maxPackageBytes));
  auto zip = ZipReader::Open(bytes);
  if (!zip) return ReadResult::Fail(zip.error());
  std::size_t manifestIndex = 0;
  std::vector<std::size_t> levelIndex;
  if (auto s = CheckListing(zip.value(), limits, &manifestIndex, &levelIndex); !s) return ReadResult::Fail(s.error());

  auto manifestText = zip->Read(manifestIndex, limits.maxManifestBytes);
  if (!manifestText) return ReadResult::Fail(manifestText.error());
  auto manifest = PackageManifest::FromJson(manifestText.value(), limits.maxLevels);
  if (!manifest) return ReadResult::Fail(manifest.error());
  if (!IsPackageName(manifest->name)) return ReadResult::Fail("manifest: world name is not a plain name");
  if (manifest->levels.size() != levelIndex.size())
    return ReadResult::Fail("manifest lists " + std::to_string(manifest->levels.size()) + " levels, the archive holds " +
                            std::to_string(levelIndex.size()));

  WorldPackage out;
  out.name = manifest->name;
  for (std::size_t i = 0; i < levelIndex.size(); ++i) {
    const PackageManifest::Level& listed = manifest->levels[i];
    const std::string expected = PackageManifest::LevelEntryName(i);
    if (listed.entry != expected) return ReadResult::Fail("manifest: level " + std::to_string(i) + " is not " + expected);
    const ZipReader::Info& info = zip->entries()[levelIndex[i]];
    if (info.size != listed.size) return ReadResult::Fail(expected + ": size differs from the manifest");
    auto text = zip->Read(levelIndex[i], std::size_t(info.size));
    if (!text) return ReadResult::Fail(text.error());
    if (text->size() != listed.size) return ReadResult::Fail(expected + ": size differs from the manifest");
    if (Sha256Hex(text.value()) != listed.sha256) return ReadResult::Fail(expected + ": checksum mismatch");
    if (validate) {
      if (auto s = validate(text.value(), expected); !s) return ReadResult::Fail(expected + ": " + s.error());
    }
    out.levels.push_back(std::move(text.value()));
  }
  return out;
}

PackageResult<std::string> WorldPackage::Build(std::string_view name, const std::vector<std::string>& levels,
                                               const PackageLimits& limits) {
  using R = PackageResult<std::string>;
  if (!IsPackageName(name)) return R::Fail("world name '" + std::string(name.substr(0, 80)) + "' is not a plain name");
  if (levels.empty()) return R::Fail("a package needs at least one level");
  if (levels.size() > limits.maxLevels) return R::Fail("more than " + std::to_string(limits.maxLevels) + " levels");
  PackageManifest manifest;
  manifest.name = std::string(name);
  ZipWriter writer;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].size() > limits.maxEntryBytes)
      return R::Fail("level " + std::to_string(i) + " is larger than " + std::to_string(limits.maxEntryBytes));
    manifest.levels.push_back({PackageManifest::LevelEntryName(i), levels[i].size(), Sha256Hex(levels[i])});
  }
  writer.Add(std::string(PackageManifest::kEntryName), manifest.ToJson());
  for (std::size_t i = 0; i < levels.size(); ++i) writer.Add(PackageManifest::LevelEntryName(i), levels[i]);
  return writer.Finish();
}

PackageStatus WorldPackage::Write(const std::filesystem::path& path, std::string_view name,
                                  const std::vector<std::string>& levels, const PackageLimits& limits) {
  auto bytes = Build(name, levels, limits);
  if (!bytes) return PackageStatus::Fail(bytes.error());
  std::string error;
  if (!WriteFileAtomic(path, bytes.value(), &error)) return PackageStatus::Fail(error);
  return PackageStatus::Ok();
}

}  // namespace voxelle
