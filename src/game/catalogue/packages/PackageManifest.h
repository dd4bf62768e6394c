#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/archive/PackageResult.h"

namespace voxelle {

// manifest.json of a package:
//   {"format": 1, "name": "w1",
//    "levels": [{"entry": "levels/0.json", "size": 812, "sha256": "<64 hex>"}, ...]}
struct PackageManifest {
  static constexpr int kFormat = 1;
  static constexpr std::string_view kEntryName = "manifest.json";

  struct Level {
    std::string entry;
    std::uint64_t size = 0;
    std::string sha256;
  };
  int format = kFormat;
  std::string name;
  std::vector<Level> levels;

  // "levels/<i>.json": the only level entry names a package may hold.
  static std::string LevelEntryName(std::size_t index);
  std::string ToJson() const;
  // Checks the shape only; the caller compares it with the archive.
  static PackageResult<PackageManifest> FromJson(std::string_view text, std::size_t maxLevels);
};

}  // namespace voxelle
