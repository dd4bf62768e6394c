#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"

namespace voxelle {

class Text;

// Shows how many revives the player owns.
class SaveMe : public Behaviour {
  VOXELLE_COMPONENT(SaveMe)

  Text* saveMe = nullptr;

  void Awake() override;
  void OnEnable() override { Refresh(); }
  // The subscription dies with the widget, so a later refresh never reaches a freed one.
  void OnDestroy() override;
  void Refresh();

 private:
  Delegate<> refresh_;
};

}  // namespace voxelle
