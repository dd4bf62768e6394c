#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/packages/PackageLimits.h"
#include "lib/archive/PackageResult.h"

namespace voxelle {

// Checks one level file of a package; gets the JSON text and its entry name.
using LevelValidator = std::function<PackageStatus(std::string_view json, std::string_view entryName)>;

// A world as one file: a zip archive with manifest.json (format version,
// world name, the level entries in order, each with its size and SHA-256)
// and the level files levels/0.json, levels/1.json, ...
struct WorldPackage {
  std::string name;                 // the world's internal name ("w1")
  std::vector<std::string> levels;  // level JSON texts, level i at index i

  // Everything is checked before a level reaches the caller: archive size,
  // entry count, names (exactly the manifest and the expected level
  // entries, so no absolute paths, "..", links or directories), declared and
  // actual sizes, expansion ratio, format version, digests, and finally each
  // level through `validate`.
  static PackageResult<WorldPackage> Read(const std::filesystem::path& path, const LevelValidator& validate = {},
                                          const PackageLimits& limits = {});
  static PackageResult<WorldPackage> Parse(std::string_view bytes, const LevelValidator& validate = {},
                                           const PackageLimits& limits = {});

  // The archive bytes; the same input always gives the same bytes.
  static PackageResult<std::string> Build(std::string_view name, const std::vector<std::string>& levels,
                                          const PackageLimits& limits = {});
  // Build, then an atomic write (temporary file and rename).
  static PackageStatus Write(const std::filesystem::path& path, std::string_view name,
                             const std::vector<std::string>& levels, const PackageLimits& limits = {});
};

}  // namespace voxelle
