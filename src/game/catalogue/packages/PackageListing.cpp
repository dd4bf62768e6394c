/*
 * Finds the numbered packages a server offers by probing stem + 1, stem + 2 and so on, stopping at
 * the first failure, so a gap in the numbers hides whatever lies behind it. The awaited and the
 * blocking listing both ask ListingBudget before each probe for its time-out, and zero ends their
 * loops. ListServerPackages takes the blocking one and then strikes out names that exist locally.
 */
#include "game/catalogue/packages/PackageListing.h"

#include <algorithm>

namespace voxelle {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The one rule of both listings: may another name be probed, and for how long.
class ListingBudget {
 public:
  explicit ListingBudget(const ListingLimits& limits) : limits_(limits), start_(Clock::now()) {}

  // Zero when the listing must end; `end` then says why.
  milliseconds NextProbe(std::size_t found, ListingEnd& end) const {
    // A negative maxNames is raised to 0 first; cast directly to an unsigned type it would become
    // a huge limit.
    if (found >= std::size_t(std::max(0, limits_.maxNames))) {
      end = ListingEnd::Count;
      return milliseconds{0};
    }
    const milliseconds left = limits_.totalTime - Took();
    if (left.count() <= 0) {
      end = ListingEnd::Time;
      return milliseconds{0};
    }
    // With a total of 10000 ms and 9200 ms gone, the probe gets at most 800 ms, however large
    // perProbe is.
    return std::min(left, limits_.perProbe);
  }
  milliseconds Took() const { return std::chrono::duration_cast<milliseconds>(Clock::now() - start_); }

 private:
  ListingLimits limits_;
  Clock::time_point start_;
};

}  // namespace

Sequence ProbeServerPackagesAwaited(WebClient& web, std::string base, std::string stem, ListingOutcome& out,
                                    ListingLimits limits) {
  out = ListingOutcome{};
  const ListingBudget budget(limits);
  // `i` stays one ahead of the names found, since a failed probe leaves the loop.
  for (int i = 1;; ++i) {
    const milliseconds timeout = budget.NextProbe(out.names.size(), out.end);
    if (timeout.count() == 0) break;
    const std::string name = stem + std::to_string(i);
    const std::string url = base + name;
    WebRequest probe = web.HeadRequest(url, timeout);
    co_await probe.Until();
    if (!probe.response().ok) {
      out.error = probe.response().error;
      // A probe cut short by the total budget ended the listing by time.
      out.end = budget.Took() >= limits.totalTime ? ListingEnd::Time : ListingEnd::Missing;
      break;
    }
    out.names.push_back(name);
  }
  out.took = budget.Took();
  out.done = true;
}

std::vector<std::string> ProbeServerPackages(WebClient& web, const std::string& base, const std::string& stem,
                                             ListingLimits limits) {
  std::vector<std::string> found;
  const ListingBudget budget(limits);
  // NextProbe needs somewhere to put its reason; this form returns the names alone.
  ListingEnd end = ListingEnd::Missing;
  for (int i = 1;; ++i) {
    const milliseconds timeout = budget.NextProbe(found.size(), end);
    if (timeout.count() == 0) break;
    const std::string name = stem + std::to_string(i);
    if (!web.Head(base + name, timeout).ok) break;
    found.push_back(name);
  }
  return found;
}

void RemoveFileDuplicate(const std::vector<std::string>& localFileNames, std::vector<std::string>& list) {
  for (const std::string& file : localFileNames) {
    // Each local file starts again at index 0. With world1, world2, world3 listed and world1.vx,
    // world2.vx local, the first pass removes world1, the second finds world2 at index 0, and
    // world3 remains.
    for (std::size_t i = 0; i < list.size(); ++i) {
      // No step back after the erase: the next entry slides into i and is skipped.
      if (list[i] + ".vx" == file) list.erase(list.begin() + std::ptrdiff_t(i));
    }
  }
}

std::vector<std::string> ListServerPackages(WebClient& web, const std::string& base,
                                            const std::vector<std::string>& localFileNames, const std::string& stem,
                                            ListingLimits limits) {
  std::vector<std::string> list = ProbeServerPackages(web, base, stem, limits);
  RemoveFileDuplicate(localFileNames, list);
  return list;
}

}  // namespace voxelle
