#include "game/hints/HintSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/hints/Checkpoint.h"
#include "game/services/Analytic.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {
HintSystem* g_instance = nullptr;
StaticState::Registrar g_reset{[] { g_instance = nullptr; }};
}  // namespace

HintSystem* HintSystem::Instance() { return g_instance; }

void HintSystem::Awake() { g_instance = this; }

void HintSystem::Start() {
  _colorTable = {{FixedColor::Green, ColorGreen}, {FixedColor::Yellow, ColorYellow}, {FixedColor::Red, ColorRed}};
  _FindCounter();
  LevelManager::BeforeGeneratingLevel += Notifier::Handler::Bind(this, &HintSystem::ClearOldCheckpoints);
  LevelManager::AfterGeneratedLevel += Notifier::Handler::Bind(this, &HintSystem::ReloadHint);
  _subscribed = true;
}

void HintSystem::_FindCounter() {
  SceneObject* inGame = UIManager::instance ? UIManager::instance->inGame : nullptr;
  if (inGame == nullptr) return;
  // Lookups by name see active objects only.
  inGame->SetActive(true);
  if (SceneObject* b = CurrentScene().Find("ButtonShowHint")) _ButtonShowHint = b->GetComponent<Button>();
  if (SceneObject* t = CurrentScene().Find("TextRemainingHint")) _TextHintRemaining = t->GetComponent<Text>();
  inGame->SetActive(false);
}

void HintSystem::OnDestroy() {
  if (_subscribed) {
    LevelManager::BeforeGeneratingLevel -= Notifier::Handler::Bind(this, &HintSystem::ClearOldCheckpoints);
    LevelManager::AfterGeneratedLevel -= Notifier::Handler::Bind(this, &HintSystem::ReloadHint);
  }
  if (g_instance == this) g_instance = nullptr;
}

void HintSystem::RefreshHintRemaining() {
  const int n = DataManager::instance ? DataManager::instance->GetHintPoint() : HintRemaining;
  HintRemaining = n;
  _currentColor = n > 8 ? FixedColor::Green : n > 3 ? FixedColor::Yellow : FixedColor::Red;
  if (_TextHintRemaining) {
    _TextHintRemaining->color = _colorTable[_currentColor];
    _TextHintRemaining->text = std::to_string(n);
  }
}

void HintSystem::ClearOldCheckpoints() {
  if (checkpoints.empty()) return;
  // A level cleared in an earlier frame is gone already: its references read empty.
  for (const Ref<Checkpoint>& c : checkpoints) {
    if (!c) continue;
    c->PlayerReached = {};
    Destroy(c.get());
  }
  checkpoints.clear();
  _checkpointMap.clear();
  _isClearedCache = true;
}

void HintSystem::ReloadHint() {
  RefreshHintRemaining();
  if (!_isClearedCache) ClearOldCheckpoints();
  std::vector<Checkpoint*> found = FindObjectsOfType<Checkpoint>();
  // Level files list checkpoints along the path from the start and number
  // them 1, 2, 3 …; hints count down toward the exit, so the checkpoint
  // nearest the start must come last. Without such numbers the scene's
  // order is kept.
  const bool numbered = !found.empty() && std::all_of(found.begin(), found.end(), [](Checkpoint* c) {
    return c->orderID >= 0;
  });
  if (numbered)
    std::stable_sort(found.begin(), found.end(), [](Checkpoint* a, Checkpoint* b) { return a->orderID > b->orderID; });
  checkpoints.insert(checkpoints.end(), found.begin(), found.end());
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    Checkpoint* c = checkpoints[i].get();
    c->orderID = int(i);
    _checkpointMap[int(i)] = c;
    c->PlayerReached = Checkpoint::SendID::Bind(this, &HintSystem::PlayerReachedCheckpointID);
  }
  if (_ButtonShowHint) _ButtonShowHint->interactable = !checkpoints.empty();
  _currentHint = int(checkpoints.size());
  _isClearedCache = false;
}

void HintSystem::ShowNextHint(bool fromClick) {
  // The game stores HintRemaining back after a hint, so it must not be stale.
  if (DataManager::instance) HintRemaining = DataManager::instance->GetHintPoint();
  if (HintRemaining <= 0 || _currentHint <= 0) return;
  if (fromClick && Analytic::instance) Analytic::instance->HintUsingLog();
  if (DataManager::instance) DataManager::instance->SetHintPoint(DataManager::instance->GetHintPoint() - 1);
  _currentHint -= 1;
  if (auto it = _checkpointMap.find(_currentHint); it != _checkpointMap.end() && it->second) it->second->Show();
  RefreshHintRemaining();
}

void HintSystem::PlayerReachedCheckpointID(int id) {
  if (_currentHint < id) return;
  _currentHint = id;
  auto it = _checkpointMap.find(id);
  if (it != _checkpointMap.end() && it->second && it->second->IsShown()) ShowNextHint(false);
}

}  // namespace voxelle
