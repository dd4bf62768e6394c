#include "game/ui/HideButton.h"

#include "engine/core/SceneObject.h"

namespace voxelle {

bool HideButton::RunningOnAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

void HideButton::OnEnable() { gameObject().SetActive(!RunningOnAndroid()); }

}  // namespace voxelle
