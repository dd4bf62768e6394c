#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/core/TurnTrigger.h"

namespace voxelle {

// The turn scheduler: delivers turn messages to every level object at once
// and counts the turn work still running, which locks the player's input.
class Swarm : public Behaviour {
  VOXELLE_COMPONENT(Swarm)

  // Found in the scene or created on first use; nothing once destroyed.
  static Swarm* Instance();

  Multicast<> NewLevel;        // raised at the start of every StartGame
  int countThread = 0;         // pieces of turn work still running
  bool debugTest = false;      // every level counts as unlocked in the level select
  bool clearSaveFileOnStart = false;

  void Init();
  void StartGame();
  void Revert() { SendTurnMessage(GameKey_SaveTransform()); }
  void RePlay();
  void SaveMe();
  void SendTurnMessage(const std::string& message);
  void RegisterThread();
  void DestroyThread();
  bool IsEndTurnProcessFinished() const { return true; }
  void EnableDebugMode();

  std::size_t receiverCount() const { return triggers_.size(); }
  void OnDestroy() override;

 private:
  static const std::string& GameKey_SaveTransform();
  std::vector<Ref<TurnTrigger>> triggers_;
  bool started_ = false;
};

}  // namespace voxelle
