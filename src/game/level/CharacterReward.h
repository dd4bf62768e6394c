#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

// A character figure in a level: touched, it unlocks that character when
// the level is won.
class CharacterReward : public Behaviour {
  VOXELLE_COMPONENT(CharacterReward)

  std::string characterKey;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;
  void Unlock();
  bool isUnlocked() const { return _isUnlocked; }

 private:
  void _HandleVictoryEvent();
  bool _isUnlocked = false;
  bool _subscribed = false;
};

}  // namespace voxelle
