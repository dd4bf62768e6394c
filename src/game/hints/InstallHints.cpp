#include "game/hints/InstallHints.h"

#include "engine/core/SceneObject.h"
#include "game/hints/HintSystem.h"
#include "game/hints/LevelGuides.h"

namespace voxelle {

void InstallHints(SceneObject& systems) {
  if (systems.GetComponent<HintSystem>() == nullptr) systems.AddComponent<HintSystem>();
  if (systems.GetComponent<LevelGuides>() == nullptr) systems.AddComponent<LevelGuides>();
}

}  // namespace voxelle
