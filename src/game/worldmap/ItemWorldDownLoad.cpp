/*
 * Keeps one package name and, on a tap, passes it to LevelManager and destroys its own object, so
 * an entry serves once.
 */
#include "game/worldmap/ItemWorldDownLoad.h"

#include "engine/core/Api.h"
#include "engine/widgets/Text.h"
#include "game/catalogue/LevelManager.h"
#include "game/services/SoundManager.h"

namespace voxelle {

void ItemWorldDownLoad::SetWorld(const std::string& packageName) {
  // Stored before the label is looked up, since the download uses this name and not the displayed
  // text.
  name = packageName;
  if (Transform* label = transform().GetChild(0))
    if (auto* text = label->gameObject().GetComponent<Text>()) text->text = packageName;
}

void ItemWorldDownLoad::OnClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySound("buttonClick");
  if (LevelManager* lm = LevelManager::Instance) lm->DownLoadAsset(lm->pathServer, name);
  // Whatever the outcome, the entry goes at once.
  Destroy(&gameObject());
}

}  // namespace voxelle
