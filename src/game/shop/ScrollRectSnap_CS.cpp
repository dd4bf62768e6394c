#include "game/shop/ScrollRectSnap_CS.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/core/GameKey.h"
#include "game/save/DataManager.h"
#include "game/level/EffectManager.h"
#include "game/services/SoundManager.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/CharacterUI.h"
#include "game/shop/ShopAnimation.h"

namespace voxelle {

int ScrollRectSnap_CS::selectedCharacterID = 0;

namespace {
StaticState::Registrar g_reset{[] { ScrollRectSnap_CS::selectedCharacterID = 0; }};

constexpr Rgba Byte(int r, int g, int b, int a) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
}  // namespace

bool ScrollRectSnap_CS::_Owned(const Character& c) const {
  return DataManager::instance && DataManager::instance->CheckUnlockCharacter(c.keyStore());
}

void ScrollRectSnap_CS::Start() {
  if (_characterShop == nullptr) _characterShop = CharacterShop::Instance ? CharacterShop::Instance
                                                                          : FindObjectOfType<CharacterShop>(true);
  if (unlockButton && unlockButton->transform().childCount() > 0)
    _unlockText = unlockButton->transform().GetChild(0)->gameObject().GetComponent<Text>();
  if (_characterShop) SetUI(_characterShop->characters);
  if (!_celebrating) {
    CharacterShop::unlockComplete += Delegate<>::Bind(this, &ScrollRectSnap_CS::_OnUnlockComplete);
    _celebrating = true;
  }
  if (!_listening) {
    DataManager::updateReferences += Delegate<>::Bind(this, &ScrollRectSnap_CS::LoadUI);
    _listening = true;
  }
}

void ScrollRectSnap_CS::OnEnable() {
  if (_built && _characterShop) SetUI(_characterShop->characters);
  // Listening again after a hide keeps the buttons right when the save store changes.
  if (_built && !_listening) {
    DataManager::updateReferences += Delegate<>::Bind(this, &ScrollRectSnap_CS::LoadUI);
    _listening = true;
  }
  ShowCharacterSelected(GamePrefs().GetString(GameKey::CHARACTERS_SELECTED_KEY));
}

void ScrollRectSnap_CS::OnDisable() {
  if (_listening) DataManager::updateReferences -= Delegate<>::Bind(this, &ScrollRectSnap_CS::LoadUI);
  _listening = false;
  if (panel)
    for (const auto& child : panel->gameObject().children()) Destroy(child.get());
  characters.clear();
}

void ScrollRectSnap_CS::SetUI(const std::vector<Character>& catalogue) {
  for (SceneObject* old : characters) Destroy(old);
  characters.clear();
  _built = true;
  if (panel == nullptr) return;
  SceneObject& strip = panel->gameObject();
  for (const auto& c : catalogue) {
    if (c.typeExchange == TypeExchange::UnLockLevel && !_Owned(c)) continue;
    if (!c.character) continue;
    const SceneObject& tpl = c.character->root();
    SceneObject* model = Instantiate(tpl, strip.transform().position(), tpl.transform().rotation());
    if (model->GetComponent<RectTransform>() == nullptr) model->AddComponent<RectTransform>();
    model->AddComponent<CharacterUI>()->info = c;
    characters.push_back(model);
    model->SetParent(&strip);
    model->transform().SetLocalScale({1, 1, 1});
    model->SetName(c.name);
  }
  distance.assign(characters.size(), 0.f);
  distReposition.assign(characters.size(), 0.f);
  SetPositionItem();
  LoadUI();
}

void ScrollRectSnap_CS::SetPositionItem() {
  const Vec3 c = center ? center->transform().localPosition() : Vec3::Zero();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    SceneObject* model = characters[i];
    model->transform().SetLocalPosition({c.x + float(i) * itemDistance, c.y, c.z});
    SceneObject* glow = Instantiate(*model, model->transform().position(), model->transform().rotation());
    glow->SetParent(model);
    glow->SetSiblingIndex(0);
    glow->transform().SetLocalPosition(Vec3::Zero());
    glow->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    if (auto* r = glow->GetComponent<MeshRenderer>()) {
      auto m = std::make_shared<Material>(Material::KindFromShaderName("Particles/Additive"), "Highlight");
      m->SetColor("_TintColor", Byte(25, 25, 25, 100));
      r->SetSharedMaterial(std::move(m));
    }
  }
}

void ScrollRectSnap_CS::LoadUI() {
  if (characters.empty()) return;
  const Character* e = GetCharacterWithIndex(selectedCharacterID);
  if (e == nullptr) return;
  const bool owned = _Owned(*e);
  if (playButton) playButton->SetActive(owned);
  // A character no longer sold, or only rescued in a level, has nothing the
  // button could do: it showed the last label set ("Follow Twitter") and did
  // nothing. The status line says how it is had.
  const bool obtainable = e->typeExchange != TypeExchange::Money && e->typeExchange != TypeExchange::UnLockLevel;
  if (unlockButton) unlockButton->SetActive(!owned && obtainable);
  if (!owned) {
    switch (e->typeExchange) {
      case TypeExchange::Coin:
        if (_unlockText) _unlockText->text = std::to_string(e->infinitePrice) + " coin";
        break;
      case TypeExchange::Money:
        Log::Warning("[ScrollRectSnap] We no longer sell IAP Skin.");
        break;
      case TypeExchange::UnLockLevel:
        break;
      case TypeExchange::ShareFaceBook:
        if (_unlockText) _unlockText->text = "Like Facebook";
        break;
      case TypeExchange::ShareTwitter:
        if (_unlockText) _unlockText->text = "Follow Twitter";
        break;
    }
  }
  for (SceneObject* model : characters) {
    auto* ui = model->GetComponent<CharacterUI>();
    SceneObject* glow = model->transform().childCount() > 0 ? &model->transform().GetChild(0)->gameObject() : nullptr;
    if (ui && _Owned(ui->info)) {
      if (auto* r = model->GetComponent<MeshRenderer>()) r->material().SetColor(Rgba::White());
      if (glow) glow->SetActive(false);
    } else if (glow) {
      glow->SetActive(true);
    }
  }
  if (nameCharacter) nameCharacter->text = e->name;
  if (status) {
    const bool chosen = ToLowerKey(GamePrefs().GetString(GameKey::CHARACTERS_SELECTED_KEY)) == ToLowerKey(e->keyStore()) ||
                        (GamePrefs().GetString(GameKey::CHARACTERS_SELECTED_KEY).empty() && selectedCharacterID == 0);
    status->text = StatusLine(*e, owned, chosen);
  }
  if (priceIcon) priceIcon->SetActive(!owned && e->typeExchange == TypeExchange::Coin);
}

std::string ScrollRectSnap_CS::StatusLine(const Character& c, bool owned, bool chosen) {
  if (owned) return chosen ? "Owned - playing now" : "Owned";
  switch (c.typeExchange) {
    case TypeExchange::Coin: return "Buy for " + std::to_string(c.infinitePrice) + " coins";
    case TypeExchange::Money: return "No longer sold";
    case TypeExchange::UnLockLevel: return "Rescue it in a level";
    case TypeExchange::ShareFaceBook: return "Like the studio's page to unlock";
    case TypeExchange::ShareTwitter: return "Follow the studio to unlock";
  }
  return "";
}

void ScrollRectSnap_CS::Step(int by) {
  if (characters.empty() || by == 0) return;
  const int from = _stepTarget >= 0 ? _stepTarget : selectedCharacterID;
  _stepTarget = std::clamp(from + by, 0, int(characters.size()) - 1);
  _timeFixPos = 0;
}

void ScrollRectSnap_CS::Update() {
  if (characters.empty() || panel == nullptr || panel->gameObject().children().empty()) return;
  Transform& strip = panel->transform();
  const float cx = center ? center->transform().localPosition().x : 0.f;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    distReposition[i] = cx - characters[i]->transform().localPosition().x - strip.localPosition().x;
    distance[i] = std::fabs(distReposition[i]);
  }
  const float m = *std::min_element(distance.begin(), distance.end());
  const float dt = DeltaTime();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    Transform& t = characters[i]->transform();
    if (distance[i] == m) {
      selectedCharacterID = int(i);
      t.SetLocalEulerAngles({-45, t.localEulerAngles().y + 50 * dt, 0});
      t.SetLocalScale({1.5f, 1.5f, 1.5f});
    } else {
      t.SetLocalEulerAngles({-45, -45, 0});
      t.SetLocalScale({1, 1, 1});
    }
  }
  const float fixedStep = GameTime().fixedDeltaTime;
  if (!dragging) {
    _timeFixPos += fixedStep;
    const Vec3 p = strip.localPosition();
    const int goal = _stepTarget >= 0 ? _stepTarget : selectedCharacterID;
    strip.SetLocalPosition({Mathf::Lerp(p.x, -float(goal) * itemDistance, _timeFixPos), p.y, p.z});
    if (_stepTarget == selectedCharacterID && _timeFixPos >= 1) _stepTarget = -1;
    // A step passes the selection on when the strip crosses the midpoint.
    if (selectedCharacterID != idCharacterPass) {
      if (!isUnlocking) LoadUI();
      idCharacterPass = selectedCharacterID;
    }
  }
  _HandleKeys();
  _HandleTouch(fixedStep);
}

void ScrollRectSnap_CS::_HandleKeys() {
  const Input& in = Runtime::Current().input();
  if (in.touchCount() > 0) return;
  int by = 0;
  if (in.GetKeyDown(Key::LeftArrow) || in.GetKeyDown(Key::A)) by -= 1;
  if (in.GetKeyDown(Key::RightArrow) || in.GetKeyDown(Key::D)) by += 1;
  const Vec2 wheel = in.mouseScrollDelta();
  // Wheel down or to the right shows the next model.
  const float turn = std::fabs(wheel.y) >= std::fabs(wheel.x) ? -wheel.y : wheel.x;
  if (turn > 0) by += 1;
  if (turn < 0) by -= 1;
  Step(by);
}

void ScrollRectSnap_CS::_HandleTouch(float moveSpeed) {
  const Input& in = Runtime::Current().input();
  if (in.touchCount() != 1) return;
  const Touch& t = in.GetTouch(0);
  Transform& strip = panel->transform();
  if (t.phase == TouchPhase::Began) {
    current_position = strip.localPosition();
    const Vec2 p = in.pointerPosition();
    _firstTouch = {p.x, p.y, 0};
    idCharacterPass = selectedCharacterID;
    dragging = true;
    _stepTarget = -1;
  }
  if (t.fingerId == 0 && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) &&
      !in.IsPointerOverUi(t)) {
    const float fixedStep = GameTime().fixedDeltaTime;
    const Vec3 target = current_position + Vec3{1, 0, 0} * ((in.pointerPosition().x - _firstTouch.x) * fixedStep * speed);
    strip.SetLocalPosition(Mathf::SmoothDamp(strip.localPosition(), target, cv, DeltaTime() * moveSpeed, DeltaTime()));
    if (selectedCharacterID != idCharacterPass) {
      if (!isUnlocking) LoadUI();
      idCharacterPass = selectedCharacterID;
    }
  }
  if (t.phase == TouchPhase::Ended) {
    dragging = false;
    _timeFixPos = 0;
    if (!isUnlocking) LoadUI();
  }
}

void ScrollRectSnap_CS::ShowCharacterSelected(const std::string& id) {
  Log::Info("[ScrollRectSnap] Show " + id);
  selectedCharacterID = GetIndexWithID(id);
  if (panel) {
    const Vec3 p = panel->transform().localPosition();
    panel->transform().SetLocalPosition({-float(selectedCharacterID) * itemDistance, p.y, p.z});
  }
  LoadUI();
}

void ScrollRectSnap_CS::SaveCharacterSelected() {
  const Character* e = GetCharacterWithIndex(selectedCharacterID);
  if (e && DataManager::instance) DataManager::instance->SetStringData(GameKey::CHARACTERS_SELECTED_KEY, e->keyStore());
}

int ScrollRectSnap_CS::GetIndexWithID(const std::string& id) const {
  const std::string lower = ToLowerKey(id);
  for (std::size_t i = 0; i < characters.size(); ++i)
    if (auto* ui = characters[i]->GetComponent<CharacterUI>(); ui && ToLowerKey(ui->info.keyStore()) == lower)
      return int(i);
  return 0;
}

const Character* ScrollRectSnap_CS::GetCharacterWithIndex(int index) const {
  if (index < 0 || std::size_t(index) >= characters.size()) return nullptr;
  auto* ui = characters[std::size_t(index)]->GetComponent<CharacterUI>();
  return ui ? &ui->info : nullptr;
}

void ScrollRectSnap_CS::_OnUnlockComplete() {
  if (!isActiveAndEnabled() || characters.empty()) return;
  const int index = std::clamp(selectedCharacterID, 0, int(characters.size()) - 1);
  Ref<SceneObject> model = characters[std::size_t(index)];
  ShopAnimation::NoneDelegate start, end;
  start += [this] { isUnlocking = true; };
  end += [this, model] {
    isUnlocking = false;
    if (model && EffectManager::Instance && EffectManager::Instance->effectUnlock)
      Instantiate(EffectManager::Instance->effectUnlock->root(), model->transform().position(), transform().rotation());
    if (SoundManager::instance) SoundManager::instance->PlaySound("unlock");
    LoadUI();
  };
  StartCoroutine(ShopAnimation::Shake(model, 10, 1.f, std::move(start), std::move(end)));
}

}  // namespace voxelle
