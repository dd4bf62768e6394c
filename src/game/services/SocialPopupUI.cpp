#include "game/services/SocialPopupUI.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/StaticState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "game/ui/UIManager.h"

namespace voxelle {

SocialPopupUI* SocialPopupUI::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { SocialPopupUI::Instance = nullptr; }};
using Flow = GameManager::EventDelegate::Handler;

SceneObject* Child(SceneObject* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (const auto& c : parent->children())
    if (c->name() == name) return c.get();
  return nullptr;
}
}  // namespace

SceneObject* SocialPopupUI::_Popup() const {
  const auto& ch = gameObject().children();
  return ch.empty() ? nullptr : ch.front().get();
}

bool SocialPopupUI::shown() const {
  const SceneObject* p = _Popup();
  return p && p->activeSelf();
}

void SocialPopupUI::Start() {
  Instance = this;
  SceneObject* popup = _Popup();
  if (SceneObject* t = Child(popup, "Text")) _text = t->GetComponent<Text>();
  if (SceneObject* y = Child(popup, "Yes")) _yes = y->GetComponent<Button>();
  if (SceneObject* n = Child(popup, "No")) _no = n->GetComponent<Button>();
  if (_no) _no->onClick += Delegate<>::Bind(this, &SocialPopupUI::Hide);
  if (_yes) _yes->onClick += Delegate<>::Bind(this, &SocialPopupUI::OpenLink);
  GameManager::winGameDelegate += Flow::Bind(this, &SocialPopupUI::_OnWin);
  CharacterShop::unlockByFacebook += Delegate<>::Bind(this, &SocialPopupUI::_OnLike);
  CharacterShop::unlockByTwitter += Delegate<>::Bind(this, &SocialPopupUI::_OnFollow);
  Hide();
}

void SocialPopupUI::OnDestroy() {
  GameManager::winGameDelegate -= Flow::Bind(this, &SocialPopupUI::_OnWin);
  CharacterShop::unlockByFacebook -= Delegate<>::Bind(this, &SocialPopupUI::_OnLike);
  CharacterShop::unlockByTwitter -= Delegate<>::Bind(this, &SocialPopupUI::_OnFollow);
  if (Instance == this) Instance = nullptr;
}

void SocialPopupUI::Hide() {
  if (SceneObject* p = _Popup()) p->SetActive(false);
}

Sequence SocialPopupUI::_DelayedPopup() {
  co_await WaitSeconds{2};
  ScriptedPopup();
}

void SocialPopupUI::ScriptedPopup() {
  ScriptedPopupFor(LevelManager::Instance ? LevelManager::Instance->LoadingLevel() : std::string());
}

void SocialPopupUI::ScriptedPopupFor(const std::string& levelName) {
  const int draw = GameRandom().Range(0, PopupRate);
  if (draw != 1 || std::find(_levels.begin(), _levels.end(), levelName) == _levels.end()) return;
  gameObject().SetActive(true);
  ShowPopupFor(SocialPopupType::RateUs);
}

void SocialPopupUI::ShowPopupFor(SocialPopupType type) {
  _currentSocialShowing = type;
  if (_text) {
    if (type == SocialPopupType::RateUs) _text->text = RATE_US;
    else if (type == SocialPopupType::LikeUs) _text->text = LIKE_US;
    else if (type == SocialPopupType::FollowUs) _text->text = FOLLOW_US;
  }
  if (SceneObject* p = _Popup()) p->SetActive(true);
}

void SocialPopupUI::_UnlockShownCharacter() {
  CharacterShop* shop = CharacterShop::Instance;
  if (shop == nullptr || shop->scrollUI == nullptr) return;
  const Character* c = shop->scrollUI->GetCharacterWithIndex(ScrollRectSnap_CS::selectedCharacterID);
  if (c) shop->UnlockCharacterLocally(c->_keyStore);
}

void SocialPopupUI::OpenLink() {
  UIManager* ui = UIManager::instance;
  switch (_currentSocialShowing) {
    case SocialPopupType::RateUs:
      if (ui) ui->LinkStore();
      IsShownRateUs = true;
      break;
    case SocialPopupType::LikeUs:
      _UnlockShownCharacter();
      if (ui) ui->LinkFaceBook();
      IsShownLikeUs = true;
      break;
    case SocialPopupType::FollowUs:
      _UnlockShownCharacter();
      if (ui) ui->LinkTweet();
      IsShownFollowUs = true;
      break;
    case SocialPopupType::NotSetYet: break;
  }
  Hide();
}

}  // namespace voxelle
