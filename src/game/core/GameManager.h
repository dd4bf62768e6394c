#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/core/GameKey.h"

namespace voxelle {

class PlayerState;
class LevelManager;
class Swarm;
class DataManager;

// The game-flow controller: owns the game state, runs the flow operations
// in a fixed order and raises the eight flow events.
class GameManager : public Behaviour {
  VOXELLE_COMPONENT(GameManager)
  using EventDelegate = Multicast<const std::vector<std::string>&>;

  static GameManager* Instance;
  static GameState gameState;
  static constexpr int _HARD_CORE_PLAYER_REWARD = 5;

  static EventDelegate initGameDelegate;
  static EventDelegate startGameDelegate;
  static EventDelegate rePlayGameDelegate;
  static EventDelegate revertGameDelegate;
  static EventDelegate saveMeGameDelegate;
  static EventDelegate loseGameDelegate;
  static EventDelegate winGameDelegate;
  static EventDelegate clearGameDelegate;

  Notifier VictoryEvent;
  bool inited = false;
  bool IsRewarded = false;
  // Scene settings; looked up at start-up when left empty.
  PlayerState* playerState = nullptr;
  LevelManager* levelManager = nullptr;
  Swarm* swarm = nullptr;
  DataManager* dataManager = nullptr;

  void Awake() override;
  void Start() override { _Init(); }
  void OnDestroy() override;

  void GameInit();
  void StartGame();
  void RePlay();
  void Revert();
  void UseHint();
  void SaveMeOfCoin();
  void SaveMe();
  void SetState(GameState s);
  void ClearData();
  void SetQuality();
  void RewardSaveMe();
  int SaveMeReward() const { return _saveMeReward; }

  // Read-only helpers of the reward.
  int _playerRank() const;
  int _calculatedRewardSaveMe();
  std::string _NextWorld() const;
  std::string _NextLevel() const;
  std::string _NextWorldLevel() const;
  int _NextWorldInt() const;

 private:
  void _Init();
  void Lose();
  void Win();
  int _saveMeReward = 0;
};

}  // namespace voxelle
