#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/archive/PackageResult.h"

struct zip;

namespace voxelle {

// Reads a zip archive held in memory (the bytes must outlive the reader). Listing reports what the central
// directory claims; Read() decompresses one entry and never returns more
// than the given cap, whatever the archive claims.
class ZipReader {
 public:
  struct Info {
    std::string name;
    std::uint64_t size = 0;            // uncompressed, as claimed
    std::uint64_t compressedSize = 0;
    bool stored = false;               // no compression
    bool deflated = false;
    bool encrypted = false;
    bool regularFile = true;           // false: a directory, link or device entry
  };

  static PackageResult<ZipReader> Open(std::string_view bytes);
  ZipReader(ZipReader&& o) noexcept;
  ZipReader& operator=(ZipReader&&) = delete;
  ZipReader(const ZipReader&) = delete;
  ~ZipReader();

  const std::vector<Info>& entries() const { return entries_; }
  PackageResult<std::string> Read(std::size_t index, std::size_t maxBytes) const;

 private:
  explicit ZipReader(zip* archive);
  zip* archive_;
  std::vector<Info> entries_;
};

}  // namespace voxelle
