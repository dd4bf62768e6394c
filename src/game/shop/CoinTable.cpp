#include "game/shop/CoinTable.h"

#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "game/core/Counts.h"
#include "game/save/DataManager.h"
#include "game/services/SoundManager.h"
#include "game/shop/ShopAnimation.h"
#include "game/ui/UIManager.h"

namespace voxelle {

CoinTable* CoinTable::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { CoinTable::instance = nullptr; }};
int Balance() { return DataManager::instance ? DataManager::instance->GetCoin() : 0; }
}  // namespace

void CoinTable::Start() {
  if (UIManager::instance) UIManager::instance->UpdateCoin(Balance());
}

bool CoinTable::CanBuy(int cost) {
  const int b = Balance();
  if (b >= cost) {
    CoinChange(b, b - cost, 0.5f);
    SaveCoin(b - cost);
    return true;
  }
  if (isShake) return false;
  SceneObject* counter = CurrentScene().Find(COIN_UI_NAME);
  if (counter == nullptr) return false;
  ShopAnimation::NoneDelegate start, end;
  start += [this] {
    if (SoundManager::instance) SoundManager::instance->PlaySound("hitTrap");
    isShake = true;
  };
  end += [this] { isShake = false; };
  StartCoroutine(ShopAnimation::Shake(counter, 12, 0.3f, std::move(start), std::move(end)));
  return false;
}

void CoinTable::AddCoin(int cost) {
  const int b = Balance();
  const int after = SaturatingAdd(b, cost);
  CoinChange(b, after, 0.5f);
  SaveCoin(after);
}

void CoinTable::SaveCoin(int coin) {
  if (DataManager::instance) DataManager::instance->SetCoin(coin);
}

void CoinTable::CoinChange(int coinStart, int coinEnd, float time) {
  ShopAnimation::IntDelegate step;
  step += &CoinTable::_OnCoinStep;
  StartCoroutine(ShopAnimation::NumberChange(coinStart, coinEnd, time, std::move(step)));
}

void CoinTable::_OnCoinStep(int value) {
  if (UIManager::instance) UIManager::instance->UpdateCoin(value);
  if (SoundManager::instance) SoundManager::instance->PlaySound("eatCoin");
}

}  // namespace voxelle
