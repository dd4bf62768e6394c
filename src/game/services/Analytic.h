#pragma once
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Behaviour.h"

namespace voxelle {

// Reports play events to the analytics service and keeps the per-level
// counters they carry; the game also reads the losses of the current level
// (`Replays`) and the level's name (`Level`) from it.
class Analytic : public Behaviour {
  VOXELLE_COMPONENT(Analytic)

  static Analytic* instance;

  static constexpr const char* _ACTION_ = "ACTION";
  static constexpr const char* _RESULT_ = "RESULT";
  static constexpr const char* _VICTORY_ = "VICTORY";
  static constexpr const char* _GAMEOVER_ = "GAMEOVER";
  static constexpr const char* _SAVEME_ = "SAVEME";
  static constexpr const char* _HINT_ = "HINT";
  static constexpr const char* _HINT_POINT_ = "HINT_POINT";
  static constexpr const char* _WATCHAD_ = "WATCHAD";
  static constexpr const char* _PURCHASE_ = "PURCHASE";
  static constexpr const char* _INGAME_BACK_ = "INGAME_BACK";
  static constexpr const char* _INGAME_CAPTURE_ = "INGAME_CAPTURE";
  static constexpr const char* _LEVEL_ = "LEVEL";
  static constexpr const char* _COINS_ = "COINS";
  static constexpr const char* _REPLAYS_ = "REPLAYS";
  static constexpr const char* _DURATION_ = "DURATION";
  static constexpr const char* _TOTAL_TIME_ = "TOTAL_TIME";
  static constexpr const char* _BUTTON_ = "BUTTON";
  static constexpr const char* _PRODUCT_ = "PRODUCT";
  static constexpr const char* _TOGGLE_PREFIX_ = "TOGGLE_";
  static constexpr const char* _RESTORE_PURCHASE_ = "RESTORE_PURCHASE";
  static constexpr const char* _UI_OPTION_ = "UI_OPTION";
  static constexpr const char* _UI_ABOUT_ = "UI_ABOUT";
  static constexpr const char* _UI_SHOP_ = "UI_SHOP";
  static constexpr const char* _UI_WORLD_MAP_ = "UI_WORLD_MAP";
  static constexpr const char* OPEN_MAIL_FEEDBACK = "Open Mail Feedback";

  std::string Level;
  int Replays = 0;  // losses since the level was loaded

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void LevelStartLog(const std::string& levelName);
  void GameoverLog();
  void SaveMeLog();
  void VictoryLog(int coin);
  void BackActionLog();
  void HintUsingLog();
  void WatchAdLog(const std::string& fromAd);
  void CaptureScreenLog(bool isInGame);
  void PurchaseLog(const std::string& productID);
  void OptionLog(const std::string& toggleName, const std::string& value);
  void FeedbackLog(const std::string& button);
  // An event without a parameter map (opening the feedback form).
  static void Send(const std::string& eventName);

  float countTime() const { return _countTime; }
  float totalDuration() const { return _totalDuration; }
  bool isInGame() const { return _isInGame; }

 private:
  void _OnLose(const std::vector<std::string>&) { GameoverLog(); }
  void _OnSaveMe(const std::vector<std::string>&) { SaveMeLog(); }
  static void _Send(const std::string& name, const AnalyticsParams& params);
  // Ends the counted stretch: its time joins the attempt's total.
  void _CloseStretch();
  float _countTime = 0, _duration = 0, _totalDuration = 0;
  int _coins = 0;
  bool _isInGame = false;
};

}  // namespace voxelle
