#include "game/shop/NewCharacter.h"

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweener.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "game/core/GameKey.h"

namespace voxelle {

NewCharacter* NewCharacter::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { NewCharacter::Instance = nullptr; }};
}  // namespace

void NewCharacter::ActiveNewCharacterNotice() { GamePrefs().SetInt(GameKey::NEW_CHARACTER_KEY, 1); }

void NewCharacter::Start() {
  if (icon) {
    _iconRect = icon->GetComponent<RectTransform>();
    if (_iconRect) _originalIconPos = _iconRect->anchoredPosition();
  }
  if (button && !_hooked) {
    button->onClick += Delegate<>::Bind(this, &NewCharacter::_OnPressed);
    _hooked = true;
  }
}

void NewCharacter::OnEnable() {
  if (GamePrefs().GetInt(GameKey::NEW_CHARACTER_KEY) == 1) {
    if (icon) Tweener::Current().MoveBy(*icon, {0, bounceHeight, 0}, 0.5f, "easeInOutQuad", "pingPong");
  } else if (_iconRect) {
    _iconRect->SetAnchoredPosition(_originalIconPos);
  }
}

void NewCharacter::OnDestroy() {
  if (button && _hooked) button->onClick -= Delegate<>::Bind(this, &NewCharacter::_OnPressed);
  if (Instance == this) Instance = nullptr;
}

// Stops every tween, the other screens' included, as the notice always has.
void NewCharacter::_OnPressed() {
  GamePrefs().SetInt(GameKey::NEW_CHARACTER_KEY, 0);
  if (Tweener* t = Tweener::Find()) t->StopAll();
}

}  // namespace voxelle
