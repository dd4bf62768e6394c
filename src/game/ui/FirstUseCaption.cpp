#include "game/ui/FirstUseCaption.h"

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/widgets/Button.h"

namespace voxelle {

bool FirstUseCaption::used() const { return GamePrefs().GetInt(key) != 0; }

void FirstUseCaption::OnEnable() {
  if (caption) caption->SetActive(!used());
}

void FirstUseCaption::OnDisable() {
  if (caption) caption->SetActive(false);
}

void FirstUseCaption::Watch(Button& button) {
  button_ = &button;
  button.onClick += Delegate<>::Bind(this, &FirstUseCaption::_Used);
}

void FirstUseCaption::OnDestroy() {
  if (button_) button_->onClick -= Delegate<>::Bind(this, &FirstUseCaption::_Used);
}

void FirstUseCaption::_Used() {
  GamePrefs().SetInt(key, 1);
  if (caption) caption->SetActive(false);
}

}  // namespace voxelle
