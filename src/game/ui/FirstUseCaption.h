#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace voxelle {

class Button;
class SceneObject;

// A button with only a picture says in words what it does until the player
// has used it once: its caption shows beside it whenever the button shows
// (and goes when the button alone is hidden), and goes for good at the
// first tap (remembered in the preferences).
class FirstUseCaption : public Behaviour {
  VOXELLE_COMPONENT(FirstUseCaption)
 public:
  static inline const std::string kKeyPrefix = "CaptionSeen.";
  Ref<SceneObject> caption;
  std::string key;  // the preference: kKeyPrefix + "panel/button"

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Hooks the button's taps; called once, when built.
  void Watch(Button& button);
  bool used() const;

 private:
  void _Used();
  Ref<Button> button_;
};

}  // namespace voxelle
