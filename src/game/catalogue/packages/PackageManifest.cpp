#include "game/catalogue/packages/PackageManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace voxelle {

using Json = nlohmann::json;

std::string PackageManifest::LevelEntryName(std::size_t index) {
  return "levels/" + std::to_string(index) + ".json";
}

std::string PackageManifest::ToJson() const {
  Json list = Json::array();
  for (const auto& l : levels) list.push_back({{"entry", l.entry}, {"size", l.size}, {"sha256", l.sha256}});
  const Json j = {{"format", format}, {"name", name}, {"levels", std::move(list)}};
  return j.dump(2) + "\n";
}

PackageResult<PackageManifest> PackageManifest::FromJson(std::string_view text, std::size_t maxLevels) {
  using R = PackageResult<PackageManifest>;
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return R::Fail("manifest: not a JSON object");
  const auto format = j.find("format");
  if (format == j.end() || !format->is_number_integer()) return R::Fail("manifest: no format version");
  if (format->get<long long>() != kFormat)
    return R::Fail("manifest: format version " + format->dump() + " is not " + std::to_string(kFormat));
  const auto name = j.find("name");
  if (name == j.end() || !name->is_string()) return R::Fail("manifest: no world name");
  const auto levels = j.find("levels");
  if (levels == j.end() || !levels->is_array()) return R::Fail("manifest: no level list");
  if (levels->size() > maxLevels) return R::Fail("manifest: more than " + std::to_string(maxLevels) + " levels");

  PackageManifest m;
  m.name = name->get<std::string>();
  for (const auto& l : *levels) {
    if (!l.is_object()) return R::Fail("manifest: a level is not an object");
    const auto entry = l.find("entry"), size = l.find("size"), sha = l.find("sha256");
    if (entry == l.end() || !entry->is_string() || size == l.end() || !size->is_number_unsigned() ||
        sha == l.end() || !sha->is_string()) {
      return R::Fail("manifest: level " + std::to_string(m.levels.size()) + " lacks entry, size or sha256");
    }
    Level level{entry->get<std::string>(), size->get<std::uint64_t>(), sha->get<std::string>()};
    const bool hex = level.sha256.size() == 64 && std::all_of(level.sha256.begin(), level.sha256.end(), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    if (!hex) return R::Fail("manifest: " + level.entry + " has no SHA-256 digest");
    m.levels.push_back(std::move(level));
  }
  return m;
}

}  // namespace voxelle
