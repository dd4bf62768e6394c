#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// Keeps the per-level play counters that analytics events carry; the game
// reads the losses of the current level from it.
class Analytic : public Behaviour {
  VOXELLE_COMPONENT(Analytic)

  static Analytic* instance;

  std::string Level;
  int Replays = 0;  // losses since the level was loaded

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void LevelStartLog(const std::string& levelName);
  void GameoverLog();
  void VictoryLog(int coin);

  float countTime() const { return _countTime; }
  float totalDuration() const { return _totalDuration; }

 private:
  void _OnLose(const std::vector<std::string>&) { GameoverLog(); }
  float _countTime = 0, _duration = 0, _totalDuration = 0;
  int _coins = 0;
  bool _isInGame = false;
};

}  // namespace voxelle
