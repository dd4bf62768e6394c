#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

// Hides its own button on Android, where the platform offers the action itself.
class HideButton : public Behaviour {
  VOXELLE_COMPONENT(HideButton)

  void OnEnable() override;
  static bool RunningOnAndroid();
};

}  // namespace voxelle
