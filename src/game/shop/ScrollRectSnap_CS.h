#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "game/shop/Character.h"

namespace voxelle {

class CharacterShop;
class RectTransform;
class SceneObject;
class Text;

// The shop screen: a strip of 3D character models dragged with one finger,
// snapping to the model nearest the centre, which spins; play or unlock
// buttons follow the selection.
class ScrollRectSnap_CS : public Behaviour {
  VOXELLE_COMPONENT(ScrollRectSnap_CS)

  static int selectedCharacterID;

  SceneObject* playButton = nullptr;
  SceneObject* unlockButton = nullptr;  // its first child holds the text
  Text* nameCharacter = nullptr;
  Text* status = nullptr;             // owned, or how to get the selected character
  SceneObject* priceIcon = nullptr;   // the coin on the unlock button, shown for coin prices
  Ref<RectTransform> panel;  // reads empty once the strip is freed (at shutdown it may go first)
  std::vector<SceneObject*> characters;
  RectTransform* center = nullptr;
  float itemDistance = 100;
  float speed = 1;
  std::vector<float> distance, distReposition;
  bool dragging = false;
  bool isUnlocking = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetUI(const std::vector<Character>& catalogue);
  void LoadUI();
  void ShowCharacterSelected(const std::string& id);
  void SaveCharacterSelected();
  // Glides to the neighbour `by` places on (arrow keys, wheel, the arrow buttons).
  void Step(int by);
  // The line under the name: owned, or the way to get the character.
  static std::string StatusLine(const Character& c, bool owned, bool chosen);
  int GetIndexWithID(const std::string& id) const;
  const Character* GetCharacterWithIndex(int index) const;

 private:
  void SetPositionItem();
  void _HandleTouch(float moveSpeed);
  void _HandleKeys();
  void _OnUnlockComplete();
  bool _Owned(const Character& c) const;

  Text* _unlockText = nullptr;
  CharacterShop* _characterShop = nullptr;
  float _timeFixPos = 0;
  Vec3 _firstTouch{};
  Vec3 current_position{};
  Vec3 cv{};
  int idCharacterPass = 0;
  int _stepTarget = -1;      // the model a key or wheel step glides to; -1 when none
  bool _built = false;       // SetUI has run: the model list exists
  bool _listening = false;   // LoadUI hears the save store's updateReferences
  bool _celebrating = false; // subscribed to the shop's unlockComplete
};

}  // namespace voxelle
