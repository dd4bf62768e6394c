/*
 * Writes a package manifest as JSON and reads one back. Reading goes from ParseObject through the
 * top-level fields to ReadLevel for the list entries, testing each value's type before it is
 * fetched. A JsonReader failure on the way is caught and becomes a failed result, so a half-filled
 * manifest is not returned.
 */
#include "game/catalogue/packages/PackageManifest.h"

#include <algorithm>
#include <optional>

#include "engine/files/JsonReader.h"

namespace voxelle {

using Json = JsonReader::Json;

std::string PackageManifest::LevelEntryName(std::size_t index) {
  return "levels/" + std::to_string(index) + ".json";
}

// Writes the fields as they stand, without checks; a digest that IsDigest refuses shows up only
// when the text is read back.
std::string PackageManifest::ToJson() const {
  Json list = Json::array();
  for (const auto& l : levels) list.push_back({{"entry", l.entry}, {"size", l.size}, {"sha256", l.sha256}});
  const Json j = {{"format", format}, {"name", name}, {"levels", std::move(list)}};
  return j.dump(2) + "\n";
}

namespace {

// The object of `text`, or null when it is none (a syntax error included).
std::optional<Json> ParseObject(std::string_view text) {
  try {
    Json j = JsonReader::Parse(text);
    if (j.is_object()) return j;
  } catch (const JsonReader::Failure&) {
  }
  return std::nullopt;
}

// Uppercase hex digits are refused too, so a digest has a single spelling.
bool IsDigest(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

PackageManifest::Level ReadLevel(JsonReader& r, std::size_t index) {
  const Json* entry = r.Find("entry");
  const Json* size = r.Find("size");
  const Json* sha = r.Find("sha256");
  // The unsigned test refuses negative and fractional sizes: 812 passes, -1 and 812.0 do not.
  if (!entry || !entry->is_string() || !size || !size->is_number_unsigned() || !sha || !sha->is_string())
    throw JsonReader::Failure{"manifest", "level " + std::to_string(index) + " lacks entry, size or sha256"};
  PackageManifest::Level level{entry->get<std::string>(), size->get<std::uint64_t>(), sha->get<std::string>()};
  if (!IsDigest(level.sha256)) throw JsonReader::Failure{"manifest", level.entry + " has no SHA-256 digest"};
  return level;
}

}  // namespace

PackageResult<PackageManifest> PackageManifest::FromJson(std::string_view text, std::size_t maxLevels) {
  using R = PackageResult<PackageManifest>;
  const auto j = ParseObject(text);
  if (!j) return R::Fail("manifest: not a JSON object");
  PackageManifest m;
  try {
    JsonReader r(*j, "manifest");
    const Json* format = r.Find("format");
    if (!format || !format->is_number_integer()) r.Error("", "no format version");
    // Compared as long long, because 4294967297 cut down to a 32-bit int would pass for 1.
    if (format->get<long long>() != kFormat)
      r.Error("", "format version " + format->dump() + " is not " + std::to_string(kFormat));
    const Json* name = r.Find("name");
    if (!name || !name->is_string()) r.Error("", "no world name");
    const Json* levels = r.Find("levels");
    if (!levels || !levels->is_array()) r.Error("", "no level list");
    // Checked before any level is read or stored; a list of exactly maxLevels still passes.
    if (levels->size() > maxLevels) r.Error("", "more than " + std::to_string(maxLevels) + " levels");
    m.name = name->get<std::string>();
    for (const auto& l : *levels) {
      if (!l.is_object()) r.Error("", "a level is not an object");
      JsonReader level(l, "manifest");
      // The size before the push is this level's index, which ReadLevel uses in its message: 0 for
      // the first.
      m.levels.push_back(ReadLevel(level, m.levels.size()));
    }
  } catch (const JsonReader::Failure& f) {
    return R::Fail(f.Text());
  }
  return m;
}

}  // namespace voxelle
