#include "game/catalogue/packages/PackageListing.h"

namespace voxelle {

std::vector<std::string> ProbeServerPackages(WebClient& web, const std::string& base, const std::string& stem,
                                             std::chrono::milliseconds timeout, int limit) {
  std::vector<std::string> found;
  for (int i = 1; i <= limit; ++i) {
    const std::string name = stem + std::to_string(i);
    if (!web.Head(base + name, timeout).ok) break;
    found.push_back(name);
  }
  return found;
}

void RemoveFileDuplicate(const std::vector<std::string>& localFileNames, std::vector<std::string>& list) {
  for (const std::string& file : localFileNames) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      // No step back after the erase: the next entry slides into i and is skipped.
      if (list[i] + ".vx" == file) list.erase(list.begin() + std::ptrdiff_t(i));
    }
  }
}

std::vector<std::string> ListServerPackages(WebClient& web, const std::string& base,
                                            const std::vector<std::string>& localFileNames, const std::string& stem,
                                            std::chrono::milliseconds timeout) {
  std::vector<std::string> list = ProbeServerPackages(web, base, stem, timeout);
  RemoveFileDuplicate(localFileNames, list);
  return list;
}

}  // namespace voxelle
