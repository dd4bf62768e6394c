#include "game/level/CharacterReward.h"

#include "engine/core/StateStream.h"
#include "engine/core/Api.h"
#include "engine/physics/Collider.h"
#include "game/core/GameKey.h"
#include "game/core/GameManager.h"
#include "game/save/DataManager.h"
#include "game/player/PlayerControl.h"
#include "game/shop/CharacterShop.h"
#include "game/ui/UIManager.h"

namespace voxelle {

void CharacterReward::Awake() { gameObject().SetTag(GameKey::CHARACTER_TAG); }

void CharacterReward::Start() {
  if (GameManager::Instance) {
    GameManager::Instance->VictoryEvent += Delegate<>::Bind(this, &CharacterReward::_HandleVictoryEvent);
    _subscribed = true;
  }
  if (DataManager::instance && DataManager::instance->CheckUnlockCharacter(characterKey)) gameObject().SetActive(false);
  if (auto* shop = FindObjectOfType<CharacterShop>()) {
    if (auto tpl = shop->GetCharacterWithKey(characterKey)) {
      SceneObject* figure = CurrentScene().Instantiate(tpl->root(), transform().position(),
                                                       tpl->root().transform().rotation(), &gameObject());
      figure->transform().SetLocalPosition(Vec3::Zero());
      figure->transform().SetLocalScale(Vec3::One());
    }
  }
}

void CharacterReward::OnDestroy() {
  if (_subscribed && GameManager::Instance)
    GameManager::Instance->VictoryEvent -= Delegate<>::Bind(this, &CharacterReward::_HandleVictoryEvent);
}

void CharacterReward::OnTriggerEnter(Collider& other) {
  if (_isUnlocked || !other.CompareTag(GameKey::PLAYER_TAG) || PlayerControl::Instance == nullptr) return;
  PlayerControl::Instance->ExecuteWhenEndTurn(Delegate<>::Bind(this, &CharacterReward::Unlock));
}

void CharacterReward::Unlock() {
  if (UIManager::instance) UIManager::instance->UnlockCharacter(characterKey);
  _isUnlocked = true;
  gameObject().SetActive(false);
}

void CharacterReward::_HandleVictoryEvent() {
  if (!_isUnlocked) return;
  GamePrefs().SetInt(GameKey::NEW_CHARACTER_KEY, 1);  // the shop's new-character notice
  if (DataManager::instance) {
    DataManager::instance->UnlockCharacter(characterKey);
    DataManager::instance->SetStringData(GameKey::CHARACTERS_SELECTED_KEY, characterKey);
  }
}

void CharacterReward::WriteState(StateWriter& w) const { w.Put(_isUnlocked); }
void CharacterReward::ReadState(StateReader& r) { r.Get(_isUnlocked); }

}  // namespace voxelle
