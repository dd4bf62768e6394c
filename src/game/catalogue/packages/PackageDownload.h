#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/web/WebClient.h"
#include "game/catalogue/packages/WorldPackage.h"

namespace voxelle {

struct DownloadOutcome {
  bool done = false;
  bool ok = false;
  std::string error;            // why nothing was written
  std::filesystem::path path;   // the package file, once written
  WebRequest request;           // the GET, once started: its bytes received so far
};

// A timed sequence: GET `url`, check the bytes are a valid package, then
// write them atomically to dataDir/<name>.vx. A refused name, a failed or
// truncated download, or bytes that are not a valid package leave the
// directory as it was (an older file of that name stays). `outcome` must
// outlive the sequence; it is filled in before the sequence ends.
//   co_await DownloadToFile(web, base + name, dataDir, name, outcome);
Sequence DownloadToFile(WebClient& web, std::string url, std::filesystem::path dataDir, std::string name,
                        DownloadOutcome& outcome, LevelValidator validate = {}, PackageLimits limits = {});

}  // namespace voxelle
