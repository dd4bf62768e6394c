#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/catalogue/packages/WorldPackage.h"

namespace voxelle {

// A world's source folder: world.json ({"name": "w1", "levels":
// ["w1.0.json", ...]}) beside the level files it names, in level order.
struct WorldFolder {
  std::string name;
  std::vector<std::string> levels;  // the level files' texts

  // Level file names must be plain names inside the folder; every level
  // passes `validate` (by default: a JSON object).
  static PackageResult<WorldFolder> Read(const std::filesystem::path& dir, const LevelValidator& validate = {},
                                         const PackageLimits& limits = {});
  // The accepted default: the text parses as a JSON object.
  static PackageStatus IsJsonObject(std::string_view json, std::string_view entryName);
};

// Packs every world folder under worldsDir (those holding world.json) into
// dest/android/world1, world2, ... in world order (w1, w2, ..., w10 by the
// number after the name's letters), without extension, as the package
// server serves them; stale higher-numbered files there are removed. Returns
// the package names written.
PackageResult<std::vector<std::string>> PackAllWorlds(const std::filesystem::path& worldsDir,
                                                      const std::filesystem::path& dest,
                                                      const LevelValidator& validate = {},
                                                      const PackageLimits& limits = {});

}  // namespace voxelle
