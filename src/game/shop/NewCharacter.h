#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class Button;
class RectTransform;

// The new-character notice on a menu button: its icon bounces while a
// rescued character waits to be seen, until the button is pressed.
class NewCharacter : public Behaviour {
  VOXELLE_COMPONENT(NewCharacter)

  static NewCharacter* Instance;

  Button* button = nullptr;
  SceneObject* icon = nullptr;
  float bounceHeight = 0.2f;  // in the icon's parent units; a canvas needs more to be seen

  void Awake() override { Instance = this; }
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void ActiveNewCharacterNotice();

 private:
  void _OnPressed();

  RectTransform* _iconRect = nullptr;
  Vec2 _originalIconPos{};
  bool _hooked = false;
};

}  // namespace voxelle
