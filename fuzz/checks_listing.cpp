#include "FuzzChecks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "support/FakeWebClient.h"
#include "game/catalogue/packages/PackageListing.h"

namespace voxelle::fuzz {

// The input is a server and a device: its first bytes say which of world1,
// world2, ... answer (a non-zero byte: yes), the rest, split at newlines,
// are the names of the files on the device.
std::string CheckListing(Input bytes) {
  const std::string_view text = Text(bytes);
  const std::size_t split = std::min<std::size_t>(text.find('\n'), text.size());
  const std::string base = "https://s.invalid/android/";
  FakeWebClient web;
  for (std::size_t i = 0; i < split; ++i)
    if (text[i] != '0') web.ServeBody(base + "world" + std::to_string(i + 1), "x");
  std::vector<std::string> local;
  for (std::size_t at = split + 1; at <= text.size();) {
    const std::size_t end = std::min<std::size_t>(text.find('\n', at), text.size());
    local.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  ListingLimits limits;
  const std::vector<std::string> probed = ProbeServerPackages(web, base, "world", limits);
  if (probed.size() > std::size_t(limits.maxNames)) return "more names than the listing may probe";
  if (web.calls().size() > std::size_t(limits.maxNames)) return "more probes than the listing may make";
  for (std::size_t i = 0; i < probed.size(); ++i)
    if (probed[i] != "world" + std::to_string(i + 1)) return "a gap or a stranger in the probed names: " + probed[i];
  std::vector<std::string> offered = probed;
  RemoveFileDuplicate(local, offered);
  // What is offered is the probed list, in order, with some left out.
  std::size_t j = 0;
  for (const std::string& name : offered) {
    while (j < probed.size() && probed[j] != name) ++j;
    if (j == probed.size()) return "an offered name that was not probed: " + name;
    ++j;
  }
  return {};
}

}  // namespace voxelle::fuzz
