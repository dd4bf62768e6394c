#pragma once
#include <cstddef>

namespace voxelle {

// Bounds on what a package may hold, checked before anything is
// decompressed into memory.
struct PackageLimits {
  std::size_t maxPackageBytes = 64u << 20;  // the archive itself
  std::size_t maxLevels = 1000;
  std::size_t maxEntryBytes = 4u << 20;     // one level, uncompressed: as a level file
  std::size_t maxManifestBytes = 1u << 20;
  std::size_t maxTotalBytes = 128u << 20;   // all entries, uncompressed
  // Entries above ratioFloorBytes may expand at most this many times.
  double maxRatio = 200.0;
  std::size_t ratioFloorBytes = 64u << 10;
};

}  // namespace voxelle
