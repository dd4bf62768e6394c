#include "game/services/Analytic.h"

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"
#include "game/core/GameManager.h"

namespace voxelle {

Analytic* Analytic::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { Analytic::instance = nullptr; }};
}

void Analytic::Start() {
  GameManager::loseGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &Analytic::_OnLose);
}

void Analytic::OnDestroy() {
  GameManager::loseGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &Analytic::_OnLose);
  if (instance == this) instance = nullptr;
}

void Analytic::Update() {
  if (_isInGame) _countTime += DeltaTime();
}

void Analytic::LevelStartLog(const std::string& levelName) {
  _countTime = 0;
  _duration = 0;
  Replays = 0;
  _isInGame = true;
  Level = levelName;
}

void Analytic::GameoverLog() {
  Replays += 1;
  _duration = _countTime;
  _totalDuration += _countTime;
  _countTime = 0;
}

void Analytic::VictoryLog(int coin) {
  _coins = coin;
  _duration = _countTime;
  _totalDuration += _countTime;
  _countTime = 0;
}

}  // namespace voxelle
