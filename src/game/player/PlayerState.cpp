#include "game/player/PlayerState.h"

#include "engine/core/StateStream.h"
#include "engine/core/Api.h"
#include "engine/physics/Collider.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/Counts.h"
#include "game/core/GameKey.h"
#include "game/core/GameManager.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/Coin.h"
#include "game/level/EffectManager.h"
#include "game/level/Elevator.h"
#include "game/level/EndPoint.h"
#include "game/level/ITrigger.h"
#include "game/level/Inventory.h"
#include "game/level/LevelInfo.h"
#include "game/level/LoopMover.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerControl.h"
#include "game/services/Analytic.h"
#include "game/services/SoundManager.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/CoinTable.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {
void Play(const char* clip) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(clip);
}
}  // namespace

void PlayerState::Init() {
  _playerControl = GetComponent<PlayerControl>();
  _characterShop = FindObjectOfType<CharacterShop>();
  _inventory = GetComponent<Inventory>();
  _playerControl->Init();
  if (!_subscribed) {
    PlayerControl::turnBegin += PlayerControl::TurnPlayer::Handler::Bind(this, &PlayerState::_TurnBegin);
    PlayerControl::turnEnd += PlayerControl::TurnPlayer::Handler::Bind(this, &PlayerState::_TurnEnd);
    _subscribed = true;
  }
}

void PlayerState::OnDestroy() {
  PlayerControl::turnBegin -= PlayerControl::TurnPlayer::Handler::Bind(this, &PlayerState::_TurnBegin);
  PlayerControl::turnEnd -= PlayerControl::TurnPlayer::Handler::Bind(this, &PlayerState::_TurnEnd);
}

namespace {
constexpr Rgba kRim{1.f, 0.93f, 0.75f, 0.75f};
}  // namespace

SceneObject* PlayerState::visibleBody() const {
  const Transform* body = transform().GetChild(1);
  return body ? &body->gameObject() : nullptr;
}

void PlayerState::StartGame() {
  if (SceneObject* point = CurrentScene().FindWithTag(GameKey::POINT_PLAYER_TAG))
    transform().SetPosition(point->transform().position());
  transform().SetRotation(Quat::Identity());
  ChangeSkin();
  if (_inventory) _inventory->Init();
  _startPos = _pointSaveMe = transform().position();
  _revertLastMove = revertLastMove;
  _playerControl->Reset();
  isLockController = false;
  SetActive(true);
  coin = 0;
  coinCount = int(CurrentScene().FindObjectsWithTag(GameKey::COIN_TAG).size());
}

void PlayerState::_TurnBegin(RayHit hit) {
  GameManager::Instance->Revert();
  if (!hit.collider) GameManager::Instance->SetState(GameState::Lose);
}

void PlayerState::Revert() {
  _revertLastMove -= 1;
  if (_revertLastMove <= 0) {
    _revertLastMove = revertLastMove;
    _pointSaveMe = transform().position();
    if (_inventory) _inventory->SaveItem();
  }
  _revertCoin = coin;
}

void PlayerState::_TurnEnd(RayHit hit) {
  if (!hit.collider) {
    GameManager::Instance->SetState(GameState::Lose);
    return;
  }
  ActionTurnBase(hit);
  SwipeNotifier.Raise();
}

void PlayerState::_TriggerTurn(const std::string& message) {
  if (Swarm* s = Swarm::Instance()) s->SendTurnMessage(message);
}

void PlayerState::_CloneEffect(const std::shared_ptr<Template>& effect) {
  EffectManager* fx = EffectManager::Instance;
  if (!fx || !effect) return;
  const Quat rot = fx->dieEffect ? fx->dieEffect->root().transform().rotation() : Quat::Identity();
  CurrentScene().Instantiate(effect->root(), transform().position(), rot);
}

void PlayerState::_KeepRecord() const {
  DataManager* store = DataManager::instance;
  const auto level = store ? store->GetLevelPlaying() : std::nullopt;
  if (!level) return;
  const CountStep* steps = FindObjectOfType<CountStep>();
  const LevelManager* levels = LevelManager::Instance;
  const LevelInfo* info = levels && levels->data ? levels->data->GetComponent<LevelInfo>() : nullptr;
  store->KeepLevelRecord(level->DisplayName(), {steps ? steps->countStep : 0, coin, coinCount, info ? info->par : 0});
}

void PlayerState::ActionTurnBase(const RayHit& hit) {
  if (_playerControl->height > 2) {
    if (EffectManager::Instance) _CloneEffect(EffectManager::Instance->fallGround);
    Play("fallGround");
  }
  Play("step");
  _TriggerTurn(GameKey::TurnEndMessage());
  _TriggerTurn(GameKey::TURN_BASE);
  SceneObject* ground = hit.gameObject();
  if (ground == nullptr) return;
  if (auto* exit = ground->GetComponent<EndPoint>()) {
    GameManager::Instance->SetState(GameState::Win);
    const int balance = SaturatingAdd(DataManager::instance ? DataManager::instance->GetCoin() : 0, coin);
    if (CoinTable::instance) CoinTable::instance->SaveCoin(balance);
    if (Analytic::instance) Analytic::instance->VictoryLog(coin);
    _KeepRecord();  // before the exit names the next level as the one in progress
    exit->NextLevel();
    if (_inventory) _inventory->SaveData();
    // The win's own save moment came before the coins and the unlock; a game
    // killed on the victory panel must still find them on disk.
    if (DataManager::instance) DataManager::instance->SaveNow();
    return;
  }
  if (auto* sw = ground->GetComponent<ITrigger>()) {
    if (sw->id.empty() || (_inventory && _inventory->CheckItem(sw->id))) {
      sw->Active();
      if (EffectManager::Instance) _CloneEffect(EffectManager::Instance->switchPress);
    }
  }
  if (ground->name() == "ELEVATOR") {
    gameObject().SetParent(ground);
    if (SceneObject* owner = ground->parent())
      if (auto* elevator = owner->GetComponent<Elevator>()) elevator->On(_playerControl->height);
  }
}

void PlayerState::OnTriggerEnter(Collider& other) {
  SceneObject& o = other.gameObject();
  EffectManager* fx = EffectManager::Instance;
  if (o.CompareTag(GameKey::ENEMY_TAG)) {
    GameManager::Instance->SetState(GameState::Lose);
    if (fx) _CloneEffect(o.GetComponent<LoopMover>() ? fx->dieByBullet : fx->dieEffect);
  } else if (o.CompareTag(GameKey::WATER_TAG)) {
    if (_playerControl->IsDied())
      if (SceneObject* body = visibleBody()) body->SetActive(false);
    if (fx) _CloneEffect(fx->dieByWater);
    Play("fallWater");
  } else if (o.CompareTag("ELEVATOR")) {
    if (o.transform().position().y > transform().position().y && isLockController)
      GameManager::Instance->SetState(GameState::Lose);
  } else if (o.CompareTag(GameKey::COIN_TAG)) {
    Play("coin");
    if (fx) _CloneEffect(fx->coinPop);
    coin = SaturatingAdd(coin, 1);
    _ShowBalance();
    gameObject().SetParent(nullptr);
    _playerControl->InitRayCast();
    if (auto* c = o.GetComponent<Coin>()) c->SetActive(false);
    else o.SetActive(false);
  }
}

void PlayerState::_ShowBalance() {
  const int saved = DataManager::instance ? DataManager::instance->GetCoin() : 0;
  if (UIManager::instance) UIManager::instance->CountCoin(SaturatingAdd(saved, coin));
}

void PlayerState::Lose() {
  Play("fallDown");
  Play("gameOver");
  _playerControl->Reset();
  SetActive(false);
  coin = 0;
}

void PlayerState::RePlay() {
  transform().SetRotation(Quat::Identity());
  if (_inventory) _inventory->SaveData();
  _playerControl->Reset();
  if (_inventory) _inventory->Init();
  transform().SetPosition(_startPos);
  _pointSaveMe = _startPos;
  _revertLastMove = revertLastMove;
  isLockController = false;
  SetActive(true);
  _revertCoin = 0;
}

void PlayerState::SaveMe() {
  transform().SetRotation(Quat::Identity());
  if (_inventory) _inventory->SaveMe();
  if (_playerControl) _playerControl->EventSaveMe();
  _revertLastMove = revertLastMove;
  transform().SetPosition(_pointSaveMe);
  gameObject().SetParent(nullptr);
  if (_playerControl) _playerControl->Reset();
  isLockController = false;
  SetActive(true);
  _ShowBalance();
  coin = _revertCoin;
}

void PlayerState::SetActive(bool active) {
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(active);
  if (SceneObject* body = visibleBody())
    if (auto* r = body->GetComponentInChildren<MeshRenderer>(true)) r->enabled = active;
}

void PlayerState::ChangeSkin() {
  if (_characterShop == nullptr) return;
  auto tpl = _characterShop->GetCharacterWithKey(GamePrefs().GetString(GameKey::CHARACTERS_SELECTED_KEY));
  SceneObject* old = visibleBody();
  if (!tpl || old == nullptr) return;
  SceneObject* skin =
      CurrentScene().Instantiate(tpl->root(), old->transform().position(), tpl->root().transform().rotation());
  skin->SetParent(&gameObject());
  skin->transform().SetRotation(Quat::Euler(0, 0, 0));
  skin->transform().SetLocalPosition(Vec3::Zero());
  skin->transform().SetLocalScale({0.025f, 0.025f, 0.025f});
  // The new body takes the old one's place as the second child.
  skin->SetSiblingIndex(1);
  Destroy(old);
  // A warm rim keeps the cube apart from every ground it stands on.
  for (MeshRenderer* r : skin->GetComponentsInChildren<MeshRenderer>(true)) r->material().SetColor(Material::kRimColor, kRim);
}

void PlayerState::WriteState(StateWriter& w) const {
  // A loss switches the cube's collider off; a restored cube must touch again.
  const auto* c = GetComponent<Collider>();
  w.Put(c == nullptr || c->enabled());
  w.Put(coin);
  w.Aside(_pointSaveMe);
  w.Aside(_revertLastMove);
  w.Aside(_revertCoin);
}

void PlayerState::ReadState(StateReader& r) {
  bool touchable = true;
  r.Get(touchable);
  SetActive(touchable);
  r.Get(coin);
  r.Aside(_pointSaveMe);
  r.Aside(_revertLastMove);
  r.Aside(_revertCoin);
}

}  // namespace voxelle
