#include "game/catalogue/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/save/DataManager.h"
#include "game/save/FileData.h"
#include "game/services/Analytic.h"
#include "game/catalogue/packages/PackageDownload.h"
#include "game/catalogue/packages/PackageListing.h"
#include "game/catalogue/packages/WorldPackage.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/services/Debugger.h"
#include "game/services/SoundManager.h"
#include "engine/files/FileSystem.h"
#include "engine/view/Light.h"
#include "engine/web/WebClient.h"

namespace voxelle {

Notifier LevelManager::BeforeGeneratingLevel;
Notifier LevelManager::AfterGeneratedLevel;
LevelManager* LevelManager::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] {
  LevelManager::BeforeGeneratingLevel.Clear();
  LevelManager::AfterGeneratedLevel.Clear();
  LevelManager::Instance = nullptr;
}};

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

// A decimal level number, or -1 when the text is not one.
int ParseLevelIndex(const std::string& text) {
  int v = -1;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  return (ec == std::errc() && p == end && v >= 0) ? v : -1;
}
}  // namespace

void LevelManager::Awake() { Instance = this; }
void LevelManager::Update() { _ahead.Step(); }
void LevelManager::OnDestroy() {
  _ahead.Stop();
  if (Instance == this) Instance = nullptr;
}

void LevelManager::Init() {
  pathServer = serverBase;
  pathLOCAL = FileData::DeviceDataPath();
  InitData();
  if (lightGame == nullptr)
    if (Light* sun = FindObjectOfType<Light>()) lightGame = &sun->gameObject();
}

namespace {
void ShowOnOverlay(const std::string& text) {
  Log::Warning("[LevelManager] " + text);
  if (Debugger* d = Debugger::Instance()) d->ShowLog(text);
}

}  // namespace

void LevelManager::InitData() {
  // Local mode: the game's own worlds, then those of the packages downloaded
  // into the data directory. Package mode: the packages only.
  if (!testLocal) worlds.clear();
  std::error_code ec;
  if (!std::filesystem::is_directory(Runtime::Current().files().dataDir(), ec)) {
    ShowOnOverlay("the data directory cannot be listed");
    return;
  }
  // Each package is read on its own, into memory, bounded: one that cannot
  // be opened says so and is skipped, and the later ones are still read.
  for (const std::string& file : Runtime::Current().files().List("*.vx")) {
    auto world = _ReadPackage(file);
    if (!world) continue;
    if (_HasWorld(world->name)) {
      ShowOnOverlay(file + " holds the world " + world->name + ", which the game already has; skipped");
      continue;
    }
    worlds.push_back(std::move(*world));
  }
}

bool LevelManager::_HasWorld(const std::string& name) const {
  return std::any_of(worlds.begin(), worlds.end(), [&](const World& w) { return w.name == name; });
}

std::optional<World> LevelManager::_ReadPackage(const std::string& fileName) {
  std::string error;
  const auto path = Runtime::Current().files().PathOf(fileName);
  auto bytes = path ? ReadFileBounded(*path, PackageLimits{}.maxPackageBytes, &error) : std::nullopt;
  if (!bytes) {
    ShowOnOverlay("cannot open " + fileName + ": " + error + "; skipped");
    return std::nullopt;
  }
  auto package = WorldPackage::Parse(*bytes);
  if (!package) {
    ShowOnOverlay("cannot open " + fileName + ": " + package.error() + "; skipped");
    return std::nullopt;
  }
  if (!look) look = std::make_shared<LevelLook>();
  World w;
  w.name = package->name;
  for (std::size_t i = 0; i < package->levels.size(); ++i) {
    // Checked like a level file now, against the built-in looks only (an
    // assembly sets the shared look's palette), assembled when first played.
    auto level = LevelFile::CheckText(package->levels[i], fileName + ":" + std::to_string(i), LevelLook());
    if (!level) {
      ShowOnOverlay(level.error + "; " + fileName + " skipped");
      return std::nullopt;
    }
    // Levels may be assembled ahead on a worker while another is entered.
    w.levels.push_back(LevelTemplate::Deferred(
        [look = look, mutex = _lookMutex, assemble = std::move(level.assemble)] {
          std::lock_guard lock(*mutex);
          return assemble(*look);
        }));
  }
  return w;
}

void LevelManager::DownLoadAsset(const std::string& url, const std::string& name) {
  StartCoroutine(GetAssetBundle(url, name));
}

Sequence LevelManager::GetAssetBundle(std::string url, std::string name) {
  auto outcome = std::make_shared<DownloadOutcome>();
  _download = DownloadStatus{};
  _download.phase = DownloadStatus::Phase::Running;
  _download.name = name;
  _download.outcome = outcome;
  WebClient* web = Services().web;
  if (web == nullptr) {
    _download.Fail("no web service");
    Log::Error("[LevelManager] no web service for the download of " + name);
    co_return;
  }
  // Every level must pass the game's own loader before the file is kept:
  // a package the game would then refuse is never written.
  LevelValidator validate = [](std::string_view json, std::string_view entry) {
    auto level = LevelFile::CheckText(json, entry, LevelLook());
    if (level) return PackageStatus::Ok();
    const std::string prefix = std::string(entry) + ": ";
    return PackageStatus::Fail(level.error.rfind(prefix, 0) == 0 ? level.error.substr(prefix.size()) : level.error);
  };
  const std::string address = url + name;
  co_await DownloadToFile(*web, address, Runtime::Current().files().dataDir(), name, *outcome, validate);
  if (!outcome->ok) {
    _download.Fail(outcome->error);
    Log::Error("[LevelManager] " + outcome->error);
    co_return;
  }
  Log::Info("Save Complete!" + outcome->path.string());
  _download.joins = _AddDownloadedWorld(name + ".vx");
  _download.phase = DownloadStatus::Phase::Done;
}

LevelManager::DownloadStatus::Joins LevelManager::_AddDownloadedWorld(const std::string& fileName) {
  // The catalogue only grows here, and the level being played keeps its own
  // copy of its world's templates, so a new world can join at once. One
  // named like a world already there (a built-in one, or an update of a
  // downloaded one) is not added twice.
  auto world = _ReadPackage(fileName);
  if (!world) return DownloadStatus::Joins::Unreadable;
  _download.world = world->name;
  if (_HasWorld(world->name)) return DownloadStatus::Joins::AlreadyHere;
  worlds.push_back(std::move(*world));
  return DownloadStatus::Joins::Now;
}

Sequence LevelManager::_GetNamesDataServer(std::string url, ListingOutcome& out, ListingLimits limits) {
  out = ListingOutcome{};
  ListingOutcome probed;  // `out` is done only once the local packages are left out
  if (WebClient* web = Services().web) co_await ProbeServerPackagesAwaited(*web, url, NAME_FILE, probed, limits);
  if (Debugger* d = Debugger::Instance()) d->DebugList(probed.names);
  RemoveFileDuplicate(Runtime::Current().files().List("*"), probed.names);
  out = std::move(probed);
  out.done = true;
}

void LevelManager::SetLevel(const LevelData& level) {
  nextLevel = level;
  PrepareAhead(level);
}

LevelTemplate LevelManager::FindLevel(const LevelData& level) const {
  const auto w = std::find_if(worlds.begin(), worlds.end(), [&](const World& x) { return x.name == level.worldName; });
  const int index = ParseLevelIndex(level.levelName);
  if (w == worlds.end() || index < 0 || index >= int(w->levels.size())) return {};
  return w->levels[std::size_t(index)];
}

void LevelManager::PrepareAhead(const LevelData& level, bool first) { _ahead.Prepare(FindLevel(level), first); }

void LevelManager::StartGame() {
  if (nextLevel.worldName.empty() || nextLevel.levelName.empty()) LoadLevelPlaying();
  else LoadLevel(nextLevel.worldName, nextLevel.levelName);
}

void LevelManager::LoadLevelPlaying() {
  if (DataManager::instance == nullptr) return;
  auto lp = DataManager::instance->GetLevelPlaying();
  if (!lp) return;
  if (lp->worldName.empty() && lp->levelName.empty()) *lp = LevelData("w1", "0");
  nextLevel = *lp;
  LoadLevel(lp->worldName, lp->levelName);
}

void LevelManager::LoadLevel(const std::string& worldName, const std::string& levelName) {
  _loadingLevel = Upper(worldName + "L" + levelName);
  SetUpWorld(worldName);
  const int index = ParseLevelIndex(levelName);
  GenLevel(index);
  _SaveLevelPlaying(worldName, levelName);
  if (Analytic::instance && index >= 0)
    Analytic::instance->LevelStartLog(Upper(worldName + "L" + std::to_string(index + 1)));
}

void LevelManager::SetUpWorld(const std::string& name) {
  if (worlds.empty()) return;
  auto it = std::find_if(worlds.begin(), worlds.end(), [&](const World& w) { return w.name == name; });
  if (it == worlds.end()) return;
  // A level of the world whose rig is up keeps it: the rig holds no state
  // of a level, and cloning it again is a good part of a small level's entry.
  const bool rigUp = _light && !_light->IsDestroyRequested() && _lightOf.lock() == it->lightWorld;
  if (it->lightWorld && !rigUp) {
    ResetLight();
    _light = CurrentScene().Instantiate(it->lightWorld->root());
    _lightOf = it->lightWorld;
  }
  if (SoundManager::instance) SoundManager::instance->SetSoundBackGround();  // music, if none is playing
  if (Debugger* d = Debugger::Instance()) d->ShowLog("Set data from downloaded package:");
  levels_ = it->levels;
  _worldSetUp = true;
}

void LevelManager::GenLevel(int index) {
  if (!_worldSetUp || index < 0 || index >= int(levels_.size())) return;
  // What was prepared for other levels goes over the next frames.
  _ahead.Drop(levels_[std::size_t(index)]);
  // Assembled here unless it was prepared; a level that could not be built is none.
  const std::shared_ptr<Template>& built = levels_[std::size_t(index)].get();
  if (!built) return;
  BeforeGeneratingLevel.Raise();
  _levelInPlay = levels_[std::size_t(index)];
  const Template& tpl = *built;
  data = CurrentScene().Instantiate(tpl.root(), Vec3::Zero(), tpl.root().transform().rotation());
  AfterGeneratedLevel.Raise();
}

void LevelManager::_SaveLevelPlaying(const std::string& worldName, const std::string& levelName) {
  Log::Debug("[LevelManager] SavePlayingLevel: World=" + worldName + " Level=" + levelName);
  if (DataManager::instance) DataManager::instance->SetLevelPlaying(LevelData(worldName, levelName));
}

void LevelManager::ClearData() {
  if (data == nullptr) return;
  data->SetActive(false);
  Destroy(data);
  data = nullptr;
  // The left level's template is kept for a retry or a return from the map;
  // entering another level lets go of it over the next frames (its meshes
  // and pictures then go, and the renderer drops their GPU copies).
  _ahead.Keep(_levelInPlay);
  _levelInPlay = LevelTemplate();
}

void LevelManager::ResetLight() {
  // Switched off now, not at the end of the frame: its OnDisable gives the
  // scene its own light back, which must come before the next rig lights it.
  if (SceneObject* rig = _light.get()) {
    rig->SetActive(false);
    Destroy(rig);
  }
  _light = nullptr;
  _lightOf.reset();
}

}  // namespace voxelle
