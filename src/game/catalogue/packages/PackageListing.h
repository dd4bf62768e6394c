#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/web/WebClient.h"

namespace voxelle {

// The packages on the server: HEAD-probes base + stem + 1, + 2, ... (each
// blocking for at most `timeout`) and stops at the first that fails or after
// 99999; returns stem + i for every one found.
std::vector<std::string> ProbeServerPackages(WebClient& web, const std::string& base, const std::string& stem = "world",
                                             std::chrono::milliseconds timeout = kHeadProbeTimeout,
                                             int limit = 99999);

// Drops the listed packages already present locally. For each local file
// name the list is walked by index and an entry whose name + ".vx" equals it
// is removed; the walk goes on at the next index, so the entry that moved
// into the removed place is not compared in that pass.
void RemoveFileDuplicate(const std::vector<std::string>& localFileNames, std::vector<std::string>& list);

// ProbeServerPackages, then RemoveFileDuplicate with the local file names
// ("world1.vx", ...).
std::vector<std::string> ListServerPackages(WebClient& web, const std::string& base,
                                            const std::vector<std::string>& localFileNames,
                                            const std::string& stem = "world",
                                            std::chrono::milliseconds timeout = kHeadProbeTimeout);

}  // namespace voxelle
