#include "game/catalogue/WorldCatalogue.h"

#include <algorithm>
#include <future>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/RunAside.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "game/catalogue/WorldTheme.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

namespace voxelle {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxLevelsPerWorld = 100;

bool SafeFileName(const std::string& n) {
  return !n.empty() && n.size() < 128 && n.find('/') == std::string::npos && n.find("..") == std::string::npos;
}
}  // namespace

// The look the catalogue's levels are assembled with, kept alive by them:
// the caller's look may be gone by the time a level is first played.
struct WorldCatalogue::Assembly {
  explicit Assembly(const LevelLook& from) : look(from) {}
  std::mutex mutex;  // levels may be assembled from several threads (the checker)
  LevelLook look;
};

WorldCatalogue::Report WorldCatalogue::LoadWorld(const fs::path& dir, LevelLook& look) {
  return LoadWorld(dir, std::make_shared<Assembly>(look));
}

WorldCatalogue::Report WorldCatalogue::LoadWorld(const fs::path& dir, const std::shared_ptr<Assembly>& assembly) {
  Report out;
  const fs::path file = dir / "world.json";
  std::string error;
  auto text = ReadFileBounded(file, 1u << 20, &error);
  if (!text) {
    out.errors.push_back(file.string() + ": " + error);
    return out;
  }
  World w;
  JsonReader::Json doc;
  const JsonReader::Json* levelList = nullptr;
  try {
    doc = JsonReader::Parse(*text);
    JsonReader r(doc, "world");
    // World names have no length bound of their own (packages bound theirs).
    w.name = r.Text("name", "", true, std::string::npos);
    levelList = &r.List("levels", kMaxLevelsPerWorld);
    if (const auto* theme = r.Find("theme")) {
      std::string themeError;
      w.lightWorld = WorldTheme::Rig(*theme, themeError);
      if (!w.lightWorld) out.errors.push_back(file.string() + ": " + themeError);
    }
  } catch (const JsonReader::Failure& f) {
    out.errors.push_back(file.string() + ": " + f.Text());
    return out;
  }
  const auto& levels = *levelList;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& entry = levels[i];
    if (!entry.is_string() || !SafeFileName(entry.get<std::string>())) {
      out.errors.push_back(file.string() + ": levels[" + std::to_string(i) + "]: must be a file name in the world folder");
      w.levels.emplace_back();
      continue;
    }
    auto level = LevelFile::Check(dir / entry.get<std::string>(), assembly->look);
    if (!level) {
      out.errors.push_back(level.error);
      w.levels.emplace_back();
      continue;
    }
    w.levels.push_back(LevelTemplate::Deferred([assembly, assemble = std::move(level.assemble)] {
      std::lock_guard lock(assembly->mutex);
      return assemble(assembly->look);
    }));
  }
  out.worlds.push_back(std::move(w));
  return out;
}

WorldCatalogue::Report WorldCatalogue::Load(const fs::path& worldsDir, LevelLook& look) {
  Report out;
  std::vector<fs::path> dirs;
  std::error_code ec;
  for (fs::directory_iterator it(worldsDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && fs::exists(it->path() / "world.json")) dirs.push_back(it->path());
  if (ec) out.errors.push_back(worldsDir.string() + ": " + ec.message());
  std::sort(dirs.begin(), dirs.end());
  const auto assembly = std::make_shared<Assembly>(look);
  // Each world is read and checked on a thread of its own (the game's start
  // waits for the largest world instead of every world in turn); where no
  // thread can be had (the browser), in turn.
  std::vector<std::future<Report>> reads;
  for (const auto& d : dirs) reads.push_back(RunAside([d, assembly] { return LoadWorld(d, assembly); }));
  for (auto& read : reads) {
    Report one = read.get();
    for (auto& w : one.worlds) out.worlds.push_back(std::move(w));
    for (auto& e : one.errors) out.errors.push_back(std::move(e));
  }
  for (const auto& e : out.errors) Log::Error("[Levels] " + e);
  return out;
}

fs::path WorldCatalogue::FindDataDir(const fs::path& programPath) {
  std::error_code ec;
  const fs::path exeDir = fs::weakly_canonical(programPath, ec).parent_path();
  for (const fs::path& candidate : {exeDir / "data", exeDir.parent_path() / "data", exeDir / ".." / "share" / "voxelle",
                                    fs::path(VOXELLE_SOURCE_DATA_DIR)}) {
    if (fs::exists(candidate / "worlds", ec)) return candidate;
  }
  return fs::path(VOXELLE_SOURCE_DATA_DIR);
}

}  // namespace voxelle
