#pragma once
#include <string>
#include <vector>

#include "lib/archive/PackageResult.h"

namespace voxelle {

// Builds a zip archive in memory. Entries get a fixed time stamp so the
// same input always gives the same bytes.
class ZipWriter {
 public:
  struct Entry {
    std::string name;
    std::string bytes;
    unsigned unixMode = 0100644;  // a regular file, rw-r--r--
    bool deflate = true;
  };

  void Add(Entry entry) { entries_.push_back(std::move(entry)); }
  void Add(std::string name, std::string bytes) { Add(Entry{std::move(name), std::move(bytes)}); }
  PackageResult<std::string> Finish() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace voxelle
