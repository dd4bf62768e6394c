#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// Switches on at most one weather effect (its children) per level, at
// random, while the weather option is on.
class Weather : public Behaviour {
  VOXELLE_COMPONENT(Weather)

  bool active = false;

  void Start() override;
  void OnDestroy() override;

  void ActiveWeather();
  void Init();
  void DeactiveWeather();

 private:
  void _OnStart(const std::vector<std::string>&) { Init(); }
  void _OnClear(const std::vector<std::string>&) { DeactiveWeather(); }
};

}  // namespace voxelle
