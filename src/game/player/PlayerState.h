#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/StaticState.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RayHit.h"

namespace voxelle {

class PlayerControl;
class Inventory;
class CharacterShop;
class MeshRenderer;

// The game side of the player cube: turns its rolls into turns of the
// level, decides deaths by contact, counts coins and keeps the revive point.
class PlayerState : public Behaviour {
  VOXELLE_COMPONENT(PlayerState)

  // While true, swipes are ignored: turn work is running.
  static inline bool isLockController = false;

  Notifier SwipeNotifier;   // after every turn that settled on ground
  int revertLastMove = 2;   // the revive point is refreshed every this many gestures
  Vec3 _pointSaveMe;        // the revive point (world)
  int coin = 0;             // coins collected in this level
  int coinCount = 0;        // coins placed in this level

  void Init();
  void StartGame();
  void RePlay();
  void SaveMe();
  void Revert();
  void Lose();
  void SetActive(bool active);
  void ChangeSkin();
  void ActionTurnBase(const RayHit& hit);

  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

  SceneObject* visibleBody() const;
  Vec3 startPosition() const { return _startPos; }

 private:
  void _TurnBegin(RayHit hit);
  void _TurnEnd(RayHit hit);
  void _TriggerTurn(const std::string& message);
  void _ShowBalance();
  void _KeepRecord() const;
  void _CloneEffect(const std::shared_ptr<class Template>& effect);

  Vec3 _startPos;
  int _revertLastMove = 0;
  int _revertCoin = 0;
  PlayerControl* _playerControl = nullptr;
  Inventory* _inventory = nullptr;
  CharacterShop* _characterShop = nullptr;
  bool _subscribed = false;
  static inline StaticState::Registrar resetLock_{[] { isLockController = false; }};
};

}  // namespace voxelle
