#include "game/services/Analytic.h"

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"
#include "game/core/Counts.h"
#include "game/core/GameManager.h"
#include "game/hints/HintSystem.h"

namespace voxelle {

Analytic* Analytic::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { Analytic::instance = nullptr; }};
using Handler = GameManager::EventDelegate::Handler;
}  // namespace

void Analytic::Start() {
  GameManager::loseGameDelegate += Handler::Bind(this, &Analytic::_OnLose);
  GameManager::saveMeGameDelegate += Handler::Bind(this, &Analytic::_OnSaveMe);
}

void Analytic::OnDestroy() {
  GameManager::loseGameDelegate -= Handler::Bind(this, &Analytic::_OnLose);
  GameManager::saveMeGameDelegate -= Handler::Bind(this, &Analytic::_OnSaveMe);
  if (instance == this) instance = nullptr;
}

void Analytic::Update() {
  if (_isInGame) _countTime += DeltaTime();
}

void Analytic::_Send(const std::string& name, const AnalyticsParams& params) {
  if (auto* service = Services().analytics) service->CustomEvent(name, &params);
}

void Analytic::Send(const std::string& eventName) {
  if (auto* service = Services().analytics) service->CustomEvent(eventName, nullptr);
}

void Analytic::_CloseStretch() {
  _duration = _countTime;
  _totalDuration += _countTime;
  _countTime = 0;
}

void Analytic::LevelStartLog(const std::string& levelName) {
  _countTime = 0;
  _duration = 0;
  Replays = 0;
  _isInGame = true;
  Level = levelName;
}

void Analytic::GameoverLog() {
  Replays = SaturatingAdd(Replays, 1);
  _CloseStretch();
  _Send(Level, {{_RESULT_, std::string(_GAMEOVER_)}, {_REPLAYS_, Replays}, {_DURATION_, _duration}});
}

void Analytic::VictoryLog(int coin) {
  _coins = coin;
  _CloseStretch();
  _Send(Level, {{_RESULT_, std::string(_VICTORY_)}, {_REPLAYS_, Replays}, {_TOTAL_TIME_, _totalDuration}});
  _totalDuration = 0;
}

void Analytic::BackActionLog() {
  if (!_isInGame) return;
  _isInGame = false;
  _CloseStretch();
  _Send(Level,
        {{_INGAME_BACK_, std::string(_LEVEL_)}, {_REPLAYS_, Replays}, {_TOTAL_TIME_, _totalDuration}});
  _totalDuration = 0;
}

void Analytic::SaveMeLog() {
  _isInGame = true;
  _duration = _countTime;
  _Send(_SAVEME_, {{_LEVEL_, Level}, {_COINS_, _coins}, {_REPLAYS_, Replays}, {_DURATION_, _duration}});
}

void Analytic::HintUsingLog() {
  _duration = _countTime;
  HintSystem* hints = HintSystem::Instance();
  const int remaining = hints ? hints->HintRemaining : 0;
  _Send(_HINT_, {{_LEVEL_, Level},
                 {_COINS_, _coins},
                 {_HINT_POINT_, remaining},
                 {_REPLAYS_, Replays},
                 {_DURATION_, _duration}});
}

void Analytic::WatchAdLog(const std::string& fromAd) {
  _isInGame = true;
  _duration = _countTime;
  _Send(std::string(_WATCHAD_) + fromAd,
        {{_LEVEL_, Level}, {_COINS_, _coins}, {_REPLAYS_, Replays}, {_DURATION_, _duration}});
}

void Analytic::CaptureScreenLog(bool isInGame) {
  if (!isInGame) return;
  _duration = _countTime;
  _countTime = 0;
  if (Replays == 0 && _duration == 0) return;
  _Send(_INGAME_CAPTURE_, {{_LEVEL_, Level}, {_REPLAYS_, Replays}, {_DURATION_, _duration}});
}

void Analytic::PurchaseLog(const std::string& productID) { _Send(_PURCHASE_, {{_PRODUCT_, productID}}); }

void Analytic::OptionLog(const std::string& toggleName, const std::string& value) {
  _Send(_ACTION_, {{std::string(_TOGGLE_PREFIX_) + toggleName, value}});
}

void Analytic::FeedbackLog(const std::string& button) { _Send(_ACTION_, {{_BUTTON_, button}}); }

}  // namespace voxelle
