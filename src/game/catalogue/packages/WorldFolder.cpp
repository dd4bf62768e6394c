#include "game/catalogue/packages/WorldFolder.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "game/catalogue/packages/PackageName.h"

namespace voxelle {

namespace fs = std::filesystem;
using Json = JsonReader::Json;

namespace {

bool IsPlainFileName(const std::string& name) {
  return FileSystem::IsSafeName(name) && name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

// "w10" → ("w", 10); names without a trailing number sort after by text.
std::pair<std::string, long> WorldOrderKey(const std::string& name) {
  std::size_t cut = name.size();
  while (cut > 0 && std::isdigit(static_cast<unsigned char>(name[cut - 1]))) --cut;
  long number = -1;
  if (cut < name.size()) std::from_chars(name.data() + cut, name.data() + name.size(), number);
  return {name.substr(0, cut), number};
}

}  // namespace

PackageStatus WorldFolder::IsJsonObject(std::string_view json, std::string_view) {
  try {
    if (JsonReader::Parse(json).is_object()) return PackageStatus::Ok();
  } catch (const JsonReader::Failure&) {
  }
  return PackageStatus::Fail("not a JSON object");
}

PackageResult<WorldFolder> WorldFolder::Read(const fs::path& dir, const LevelValidator& validate,
                                             const PackageLimits& limits) {
  using R = PackageResult<WorldFolder>;
  std::string error;
  const auto index = ReadFileBounded(dir / "world.json", limits.maxManifestBytes, &error);
  if (!index) return R::Fail(error);
  const std::string where = (dir / "world.json").string();
  Json j;
  try {
    j = JsonReader::Parse(*index);
  } catch (const JsonReader::Failure& f) {
    return R::Fail(where + ": not a JSON object (" + f.Text() + ")");
  }
  if (!j.is_object()) return R::Fail(where + ": not a JSON object");
  JsonReader r(j, where);
  const Json* name = r.Find("name");
  const Json* levels = r.Find("levels");
  if (!name || !name->is_string() || !IsPackageName(name->get<std::string>()))
    return R::Fail(where + ": \"name\" must be a plain world name");
  if (!levels || !levels->is_array() || levels->empty() || levels->size() > limits.maxLevels)
    return R::Fail(where + ": \"levels\" must list 1 to " + std::to_string(limits.maxLevels) + " files");

  WorldFolder out;
  out.name = name->get<std::string>();
  const LevelValidator& check = validate ? validate : LevelValidator(IsJsonObject);
  for (const auto& l : *levels) {
    if (!l.is_string() || !IsPlainFileName(l.get<std::string>()))
      return R::Fail(where + ": level entries must be plain file names in the folder");
    const std::string file = l.get<std::string>();
    auto text = ReadFileBounded(dir / file, limits.maxEntryBytes, &error);
    if (!text) return R::Fail(error);
    if (auto s = check(*text, file); !s) return R::Fail((dir / file).string() + ": " + s.error());
    out.levels.push_back(std::move(*text));
  }
  return out;
}

PackageResult<std::vector<std::string>> PackAllWorlds(const fs::path& worldsDir, const fs::path& dest,
                                                      const LevelValidator& validate, const PackageLimits& limits) {
  using R = PackageResult<std::vector<std::string>>;
  std::vector<WorldFolder> worlds;
  std::error_code ec;
  std::vector<fs::path> dirs;
  for (fs::directory_iterator it(worldsDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && fs::is_regular_file(it->path() / "world.json", ec)) dirs.push_back(it->path());
  }
  if (ec) return R::Fail(worldsDir.string() + ": " + ec.message());
  for (const auto& d : dirs) {
    auto w = WorldFolder::Read(d, validate, limits);
    if (!w) return R::Fail(w.error());
    for (const auto& other : worlds)
      if (other.name == w->name) return R::Fail("two world folders are named " + w->name);
    worlds.push_back(std::move(w.value()));
  }
  if (worlds.empty()) return R::Fail(worldsDir.string() + ": no world folder with a world.json");
  std::sort(worlds.begin(), worlds.end(),
            [](const WorldFolder& a, const WorldFolder& b) { return WorldOrderKey(a.name) < WorldOrderKey(b.name); });

  const fs::path out = dest / "android";
  fs::create_directories(out, ec);
  if (ec) return R::Fail(out.string() + ": " + ec.message());
  std::vector<std::string> written;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    const std::string file = "world" + std::to_string(i + 1);
    if (auto s = WorldPackage::Write(out / file, worlds[i].name, worlds[i].levels, limits); !s)
      return R::Fail(file + ": " + s.error());
    written.push_back(file);
  }
  // A stale world<N+1> would make the server listing offer a world that no longer exists.
  for (std::size_t n = worlds.size() + 1; fs::exists(out / ("world" + std::to_string(n)), ec); ++n)
    fs::remove(out / ("world" + std::to_string(n)), ec);
  return written;
}

}  // namespace voxelle
