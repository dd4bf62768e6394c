#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/RayHit.h"

namespace voxelle {

class Text;

// The step counter of the in-game interface: settled rolls in this level.
class CountStep : public Behaviour {
  VOXELLE_COMPONENT(CountStep)

  int countStep = 0;
  Text* step = nullptr;  // shows the count; may be absent (headless)

  void Awake() override;
  void OnDestroy() override;
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

 private:
  void _Clear(const std::vector<std::string>&);
  void _Count(RayHit);
  void Show();
};

}  // namespace voxelle
