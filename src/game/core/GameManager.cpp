#include "game/core/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"
#include "engine/view/QualitySettings.h"
#include "game/core/Counts.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/hints/HintSystem.h"
#include "game/player/PlayerState.h"
#include "game/services/Analytic.h"
#include "game/ui/OptionUI.h"
#include "game/ui/UIManager.h"

namespace voxelle {

GameManager* GameManager::Instance = nullptr;
GameState GameManager::gameState = GameState::None;
GameManager::EventDelegate GameManager::initGameDelegate;
GameManager::EventDelegate GameManager::startGameDelegate;
GameManager::EventDelegate GameManager::rePlayGameDelegate;
GameManager::EventDelegate GameManager::revertGameDelegate;
GameManager::EventDelegate GameManager::saveMeGameDelegate;
GameManager::EventDelegate GameManager::loseGameDelegate;
GameManager::EventDelegate GameManager::winGameDelegate;
GameManager::EventDelegate GameManager::clearGameDelegate;

namespace {
const std::vector<std::string> kNoData;

StaticState::Registrar g_reset{[] {
  GameManager::Instance = nullptr;
  GameManager::gameState = GameState::None;
  for (auto* e : {&GameManager::initGameDelegate, &GameManager::startGameDelegate, &GameManager::rePlayGameDelegate,
                  &GameManager::revertGameDelegate, &GameManager::saveMeGameDelegate,
                  &GameManager::loseGameDelegate, &GameManager::winGameDelegate, &GameManager::clearGameDelegate})
    e->Clear();
}};

template <typename T>
void LookUp(T*& field) {
  if (field == nullptr) field = FindObjectOfType<T>();
}
}  // namespace

void GameManager::Awake() { Instance = this; }

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::_Init() {
  LookUp(playerState);
  LookUp(levelManager);
  LookUp(swarm);
  LookUp(dataManager);
  GameInit();
  SetQuality();
  OptionUI::ApplySettings();
  inited = true;
}

void GameManager::GameInit() {
  SetState(GameState::None);
  dataManager->Init();
  levelManager->Init();
  playerState->Init();
  swarm->Init();
  // A first launch goes straight into the first level.
  if (dataManager->isFirstInit && UIManager::instance) UIManager::instance->StartGame();
  initGameDelegate.Raise(kNoData);
}

void GameManager::StartGame() {
  ClearData();
  SetState(GameState::Playing);
  levelManager->StartGame();
  playerState->StartGame();
  swarm->StartGame();  // after the level exists
  startGameDelegate.Raise(kNoData);
}

void GameManager::RePlay() {
  swarm->RePlay();
  SetState(GameState::Playing);
  playerState->RePlay();
  rePlayGameDelegate.Raise(kNoData);
}

void GameManager::Revert() {
  if (gameState != GameState::Playing) return;
  playerState->Revert();
  swarm->Revert();
  revertGameDelegate.Raise(kNoData);
}

void GameManager::SaveMe() {
  swarm->SaveMe();
  playerState->SaveMe();
  SetState(GameState::Playing);
  saveMeGameDelegate.Raise(kNoData);
}

void GameManager::SaveMeOfCoin() {
  const int n = DataManager::instance->GetSaveMe();
  if (n <= 0) {
    if (UIManager::instance) UIManager::instance->PurchaseCoinButton();
    return;
  }
  SaveMe();
  DataManager::instance->SetSaveMe(n - 1);
}

void GameManager::UseHint() {
  if (DataManager::instance->GetHintPoint() <= 0) {
    if (UIManager::instance) UIManager::instance->PurchaseHintButton();
    return;
  }
  HintSystem* hints = HintSystem::Instance();
  hints->ShowNextHint(true);
  DataManager::instance->SetHintPoint(hints->HintRemaining);
}

void GameManager::SetState(GameState s) {
  gameState = s;
  switch (s) {
    case GameState::None: playerState->SetActive(false); break;
    case GameState::Playing: break;
    case GameState::Win: Win(); break;
    case GameState::Lose: Lose(); break;
  }
}

void GameManager::Lose() {
  playerState->Lose();
  loseGameDelegate.Raise(kNoData);
}

void GameManager::Win() {
  VictoryEvent.Raise();
  winGameDelegate.Raise(kNoData);
}

void GameManager::ClearData() {
  if (playerState == nullptr || levelManager == nullptr) return;
  // The cube may be riding a platform that is about to be destroyed.
  playerState->gameObject().SetParent(nullptr);
  levelManager->ClearData();
  clearGameDelegate.Raise(kNoData);
}

void GameManager::SetQuality() {
  QualitySettings::SetShadows(GamePrefs().GetInt(OptionUI::KEY_SHADOW) == 1 ? ShadowQuality::Disable
                                                                           : ShadowQuality::All);
}

int GameManager::_playerRank() const {
  // 1 exactly when every coin was collected; a level without coins gives 0.
  const int coins = playerState->coin, count = playerState->coinCount;
  if (count == 0) return 0;
  return int(float(coins) / float(count));
}

std::string GameManager::_NextWorld() const { return levelManager->nextLevel.worldName; }
std::string GameManager::_NextLevel() const { return levelManager->nextLevel.levelName; }
std::string GameManager::_NextWorldLevel() const { return _NextWorld() + "." + _NextLevel(); }

int GameManager::_NextWorldInt() const {
  std::string digits;
  for (char c : _NextWorld())
    if (std::tolower(static_cast<unsigned char>(c)) != 'w') digits += c;
  try {
    return std::stoi(digits);
  } catch (...) {
    return 0;
  }
}

int GameManager::_calculatedRewardSaveMe() {
  int r = 0;
  if (_playerRank() == 1) {
    const int w = _NextWorldInt();
    r = (w >= 1 && w <= 3) ? w : 0;
  } else {
    const int k = Analytic::instance ? Analytic::instance->Replays : 0;
    r = k >= 4 ? std::min(int(float(k) * 0.5f), _HARD_CORE_PLAYER_REWARD) : 0;
  }
  _saveMeReward = r;
  return r;
}

void GameManager::RewardSaveMe() {
  if (DataManager::instance->CheckUnlockLevel(_NextWorldLevel())) return;  // only the first win pays
  const int r = _calculatedRewardSaveMe();
  if (r <= 0) return;
  DataManager::instance->SetSaveMe(SaturatingAdd(DataManager::instance->GetSaveMe(), r));
  IsRewarded = true;
}

}  // namespace voxelle
