#include "game/level/EndPoint.h"

#include "engine/core/Api.h"
#include "engine/view/MeshRenderer.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/EffectManager.h"

namespace voxelle {

void EndPoint::Start() {
  // The exit is drawn by its effect only.
  EffectManager* fx = EffectManager::Instance;
  if (fx && fx->pointEndEffect) {
    SceneObject* e = CurrentScene().Instantiate(fx->pointEndEffect->root(), transform().position() + Vec3{0, 3, 0},
                                                transform().rotation());
    e->SetParent(&gameObject());
  }
  if (auto* r = GetComponent<MeshRenderer>()) r->enabled = false;
}

void EndPoint::NextLevel() {
  if (LevelManager::Instance) LevelManager::Instance->SetLevel(nextLevel);
  // The last level leads nowhere: there is nothing to unlock (its name would be ".").
  if (!nextLevel.worldName.empty() && !nextLevel.levelName.empty()) UnlockNextLevel();
}

void EndPoint::UnlockNextLevel() {
  if (DataManager::instance) DataManager::instance->UnLockLevel(nextLevel.worldName + "." + nextLevel.levelName);
}

}  // namespace voxelle
