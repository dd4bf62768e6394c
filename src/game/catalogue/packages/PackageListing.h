#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/web/WebClient.h"

namespace voxelle {

// How far a listing of the server goes. Each name is one HEAD probe, and a
// server that answers every address (a catch-all page) or answers slowly
// would otherwise keep the listing going for 99999 names or for hours. The
// game has a handful of worlds; 32 names fill more than a screen of the
// offer, and 10 s is as long as a player waits for a list.
struct ListingLimits {
  int maxNames = 32;
  std::chrono::milliseconds totalTime{10000};
  std::chrono::milliseconds perProbe = kHeadProbeTimeout;
};

// Why a listing ended.
enum class ListingEnd { Missing, Count, Time };

struct ListingOutcome {
  bool done = false;
  std::vector<std::string> names;  // stem + 1, stem + 2, ... that answered
  ListingEnd end = ListingEnd::Missing;
  std::string error;  // the probe that ended it: "HTTP error 404" past the last world
  std::chrono::milliseconds took{0};
};

// A timed sequence: HEAD-probes base + stem + 1, + 2, ... one awaited
// request at a time (frames keep coming), until one fails or a limit is
// reached; every probe's time-out is cut to what is left of the total.
// `out` must outlive the sequence.
Sequence ProbeServerPackagesAwaited(WebClient& web, std::string base, std::string stem, ListingOutcome& out,
                                    ListingLimits limits = {});

// The same listing with blocking probes, for tools and tests.
std::vector<std::string> ProbeServerPackages(WebClient& web, const std::string& base, const std::string& stem = "world",
                                             ListingLimits limits = {});

// Drops the listed packages already present locally. For each local file
// name the list is walked by index and an entry whose name + ".vx" equals it
// is removed; the walk goes on at the next index, so the entry that moved
// into the removed place is not compared in that pass.
void RemoveFileDuplicate(const std::vector<std::string>& localFileNames, std::vector<std::string>& list);

// ProbeServerPackages, then RemoveFileDuplicate with the local file names
// ("world1.vx", ...).
std::vector<std::string> ListServerPackages(WebClient& web, const std::string& base,
                                            const std::vector<std::string>& localFileNames,
                                            const std::string& stem = "world", ListingLimits limits = {});

}  // namespace voxelle
