#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Template.h"
#include "game/shop/Character.h"

namespace voxelle {

class ScrollRectSnap_CS;
class Purchaser;

// The character catalogue: which template dresses the cube for a key, and
// unlocking characters from the carousel's unlock button.
class CharacterShop : public Behaviour {
  VOXELLE_COMPONENT(CharacterShop)
  using EventShop = Multicast<>;

  static CharacterShop* Instance;
  static EventShop unlockComplete;
  static EventShop unlockByFacebook;
  static EventShop unlockByTwitter;

  ScrollRectSnap_CS* scrollUI = nullptr;
  std::vector<Character> characters;  // display order; entry 0 is the default
  std::map<std::string, const Character*> characterMap;
  Purchaser* purchaser = nullptr;

  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override;

  // The template of the entry whose key equals `key` lower-cased; entry 0 when none does.
  std::shared_ptr<Template> GetCharacterWithKey(const std::string& key) const;
  void UnlockCharacterButton();
  void UnlockCharacterLocally(const std::string& characterID);
  void UnlockPurchasedCharacter(const std::string& productID);
};

}  // namespace voxelle
