#pragma once
#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/catalogue/World.h"

namespace voxelle {

// How a character is obtained.
enum class TypeExchange { Coin = 0, Money = 1, UnLockLevel = 2, ShareFaceBook = 3, ShareTwitter = 4 };

// A character's model: meshed the first time it is asked for (worn, or
// shown in the shop), as a level's template is assembled when first played;
// copies share it.
using CharacterModel = LevelTemplate;

// One catalogue entry.
struct Character {
  Character() = default;
  Character(std::string key, std::shared_ptr<Template> model) : _keyStore(std::move(key)), character(std::move(model)) {}

  std::string _keyStore;               // the character's key
  CharacterModel character;             // its template model
  std::string name;                     // display name under the carousel
  int infinitePrice = 0;                // price in coins for Coin characters
  int limitPrice = 0;                   // a second price nothing reads
  TypeExchange typeExchange = TypeExchange::Coin;

  // Lower-cased on Android, as written elsewhere; lookups lower-case anyway.
  std::string keyStore() const;
  void SetKeyStore(std::string key) { _keyStore = std::move(key); }
};

std::string ToLowerKey(std::string key);

}  // namespace voxelle
