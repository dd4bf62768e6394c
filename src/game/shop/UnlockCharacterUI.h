#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace voxelle {

class Text;
class Transform;
class UiImage;

// The full-screen rescue panel: the rescued character spins in a dim glow,
// shakes while the screen glitches, bursts into the unlock effect with its
// text; a tap then fades the panel out and destroys it.
class UnlockCharacterUI : public Behaviour {
  VOXELLE_COMPONENT(UnlockCharacterUI)

  Transform* pointGen = nullptr;  // where the model is placed
  SceneObject* text = nullptr;    // holds the rescue text
  SceneObject* render = nullptr;  // the clone of the character model
  bool islock = false;            // taps are ignored while true

  UnlockCharacterUI() = default;
  UnlockCharacterUI(const UnlockCharacterUI& o);
  void RemapReferences(const CloneMap& map) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Unlock(const std::string& idCharacter);
  static std::string _RescueCharacter(const std::string& name);

  Text* textComponent() const { return _textComponent; }
  SceneObject* lockRender() const { return _lockRender; }
  SceneObject* effectComponent() const { return _effectComponent; }

 private:
  Sequence HideFade();

  Text* _textComponent = nullptr;
  UiImage* _imageComponent = nullptr;
  SceneObject* _effectComponent = nullptr;
  SceneObject* _lockRender = nullptr;
  Ref<SceneObject> _renderLife;  // empty once the model is gone
};

}  // namespace voxelle
