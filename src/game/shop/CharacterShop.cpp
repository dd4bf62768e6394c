#include "game/shop/CharacterShop.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/save/DataManager.h"
#include "game/shop/CoinTable.h"
#include "game/shop/Purchaser.h"
#include "game/shop/ScrollRectSnap_CS.h"

namespace voxelle {

CharacterShop* CharacterShop::Instance = nullptr;
CharacterShop::EventShop CharacterShop::unlockComplete;
CharacterShop::EventShop CharacterShop::unlockByFacebook;
CharacterShop::EventShop CharacterShop::unlockByTwitter;

namespace {
StaticState::Registrar g_reset{[] {
  CharacterShop::Instance = nullptr;
  CharacterShop::unlockComplete.Clear();
  CharacterShop::unlockByFacebook.Clear();
  CharacterShop::unlockByTwitter.Clear();
}};
}  // namespace

void CharacterShop::Start() {
  if (purchaser == nullptr) purchaser = FindObjectOfType<Purchaser>(true);
  if (scrollUI == nullptr) scrollUI = FindObjectOfType<ScrollRectSnap_CS>(true);
  characterMap.clear();
  for (const auto& c : characters) {
    const std::string key = ToLowerKey(c.keyStore());
    if (!characterMap.emplace(key, &c).second) {
      Log::Error("[CharacterShop] Two characters have the key '" + key + "'; the rest of the catalogue is not mapped.");
      break;
    }
  }
}

void CharacterShop::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::shared_ptr<Template> CharacterShop::GetCharacterWithKey(const std::string& key) const {
  const std::string lower = ToLowerKey(key);
  for (const auto& c : characters)
    if (ToLowerKey(c.keyStore()) == lower) return c.character;
  return characters.empty() ? nullptr : characters.front().character;
}

void CharacterShop::UnlockCharacterButton() {
  ScrollRectSnap_CS* scroll = scrollUI ? scrollUI : FindObjectOfType<ScrollRectSnap_CS>(true);
  if (scroll == nullptr) return;
  const Character* e = scroll->GetCharacterWithIndex(ScrollRectSnap_CS::selectedCharacterID);
  if (e == nullptr) return;
  switch (e->typeExchange) {
    case TypeExchange::Coin:
      if (CoinTable::instance && CoinTable::instance->CanBuy(e->infinitePrice)) UnlockCharacterLocally(e->keyStore());
      break;
    case TypeExchange::Money:
      Log::Warning("[CharacterShop] We no longer sell Character by IAP.");
      break;
    case TypeExchange::ShareFaceBook:
      unlockByFacebook.Raise();
      break;
    case TypeExchange::ShareTwitter:
      unlockByTwitter.Raise();
      break;
    case TypeExchange::UnLockLevel:
      break;
  }
}

void CharacterShop::UnlockCharacterLocally(const std::string& characterID) {
  if (characters.empty()) {
    Log::Error("[CharacterShop] UnlockCharacterLocally: no catalogue");
    return;
  }
  if (DataManager::instance) DataManager::instance->UnlockCharacter(characterID);
  unlockComplete.Raise();
}

void CharacterShop::UnlockPurchasedCharacter(const std::string& productID) {
  for (const auto& c : characters) {
    const std::string key = ToLowerKey(c.keyStore());
    if (key.empty() || productID.find(key) == std::string::npos) continue;
    UnlockCharacterLocally(c.keyStore());
    return;
  }
}

}  // namespace voxelle
