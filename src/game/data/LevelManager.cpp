#include "game/data/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/data/DataManager.h"
#include "game/data/FileData.h"
#include "game/services/Analytic.h"
#include "game/services/Debugger.h"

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
void LevelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelManager::Init() {
  pathServer = serverBase;
  pathLOCAL = FileData::DeviceDataPath();
  InitData();
}

void LevelManager::InitData() {
  if (testLocal) return;
  // Package mode: the worlds come from the downloaded packages.
  worlds.clear();
}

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
  if (it->lightWorld) {
    ResetLight();
    _light = CurrentScene().Instantiate(it->lightWorld->root());
  }
  if (Debugger* d = Debugger::Instance()) d->ShowLog("Set data from downloaded package:");
  levels_ = it->levels;
  _worldSetUp = true;
}

void LevelManager::GenLevel(int index) {
  if (!_worldSetUp || index < 0 || index >= int(levels_.size()) || !levels_[std::size_t(index)]) return;
  BeforeGeneratingLevel.Raise();
  const Template& tpl = *levels_[std::size_t(index)];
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
}

void LevelManager::ResetLight() {
  if (_light) Destroy(_light);
  _light = nullptr;
}

}  // namespace voxelle
