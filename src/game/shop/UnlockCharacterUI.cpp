#include "game/shop/UnlockCharacterUI.h"

#include "engine/core/Api.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/view/GlitchEffect.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/level/EffectManager.h"
#include "game/services/SoundManager.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/ShopAnimation.h"

namespace voxelle {

namespace {
constexpr Rgba Byte(int r, int g, int b, int a) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

bool Same(Rgba a, Rgba b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void Sound(const char* clip) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(clip);
}
}  // namespace

UnlockCharacterUI::UnlockCharacterUI(const UnlockCharacterUI& o)
    : Behaviour(o), pointGen(o.pointGen), text(o.text), render(nullptr), islock(false) {}

void UnlockCharacterUI::RemapReferences(const CloneMap& map) {
  map.Remap(pointGen);
  map.Remap(text);
}

void UnlockCharacterUI::Awake() {
  if (Transform* burst = transform().Find("SunPulse")) _effectComponent = &burst->gameObject();
  _textComponent = text ? text->GetComponent<Text>() : nullptr;
  _imageComponent = GetComponent<UiImage>();
  if (_textComponent == nullptr || _imageComponent == nullptr) Log::Warning("[UnlockCharacterUI] Null");
}

void UnlockCharacterUI::Start() {
  if (text) text->SetActive(false);
  if (_effectComponent) _effectComponent->SetActive(false);
}

// The model hangs under an anchor outside the panel, so it goes with the panel here.
void UnlockCharacterUI::OnDestroy() { Destroy(_renderLife.get()); }

std::string UnlockCharacterUI::_RescueCharacter(const std::string& name) { return "You rescued :\n" + name; }

void UnlockCharacterUI::Unlock(const std::string& idCharacter) {
  CharacterShop* shop = CharacterShop::Instance ? CharacterShop::Instance : FindObjectOfType<CharacterShop>(true);
  std::shared_ptr<Template> t = shop ? shop->GetCharacterWithKey(idCharacter) : nullptr;
  if (_textComponent) _textComponent->text = _RescueCharacter(idCharacter);
  if (!t) {
    Log::Warning("[UnlockCharacterUI] No character model for '" + idCharacter + "'");
    return;
  }
  render = Instantiate(t->root(), Vec3::Zero(), t->root().transform().rotation());
  _renderLife = render;
  if (pointGen) render->SetParent(&pointGen->gameObject());
  render->transform().SetLocalPosition(Vec3::Zero());
  render->transform().SetLocalEulerAngles({45, 45, 0});
  render->transform().SetLocalScale({10, 10, 10});

  _lockRender = Instantiate(*render, Vec3::Zero(), render->transform().rotation());
  _lockRender->SetParent(render);
  _lockRender->transform().SetLocalPosition(Vec3::Zero());
  _lockRender->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
  if (auto* r = _lockRender->GetComponent<MeshRenderer>()) {
    auto m = std::make_shared<Material>(Material::KindFromShaderName("Particles/Additive"), "Glow");
    m->SetColor("_TintColor", Byte(25, 25, 25, 100));
    r->SetSharedMaterial(std::move(m));
  }

  if (GlitchEffect* g = GlitchEffect::instance()) {
    g->enabled = true;
    g->SetColorDrift(1);
  }
  ShopAnimation::NoneDelegate start, end;
  start += [this] { islock = true; };
  end += [this] {
    if (render && EffectManager::Instance && EffectManager::Instance->effectUnlock)
      Instantiate(EffectManager::Instance->effectUnlock->root(), render->transform().position(), transform().rotation());
    Sound("unlock");
    if (text) text->SetActive(true);
    if (_lockRender) _lockRender->SetActive(false);
    islock = false;
    if (GlitchEffect* g = GlitchEffect::instance()) {
      g->SetColorDrift(0);
      g->enabled = false;
    }
    if (_effectComponent) _effectComponent->SetActive(true);
  };
  StartCoroutine(ShopAnimation::Shake(render, 50, 2.f, std::move(start), std::move(end)));
}

void UnlockCharacterUI::Update() {
  if (render) {
    const Vec3 e = render->transform().localEulerAngles();
    render->transform().SetLocalEulerAngles({-45, e.y + 50 * DeltaTime(), 0});
  }
  if (Runtime::Current().input().pointerPressed() && !islock) {
    StartCoroutine(HideFade());
    islock = true;
  }
}

Sequence UnlockCharacterUI::HideFade() {
  GlitchEffect* g = GlitchEffect::instance();
  if (g) {
    g->enabled = true;
    g->SetScanLineJitter(1);
  }
  Sound("buttonClick");
  const Rgba target = Byte(255, 255, 255, 0);
  float elapsed = 0;
  co_await WaitSeconds{1};
  while (_textComponent && !Same(_textComponent->color, target)) {
    elapsed += DeltaTime();
    if (g) g->SetScanLineJitter(GameRandom().Range(0.25f, 0.75f));
    if (_imageComponent) _imageComponent->color = Mathf::Lerp(_imageComponent->color, Rgba::Clear(), elapsed);
    _textComponent->color = Mathf::Lerp(_textComponent->color, target, elapsed);
    co_await NextFrame{};
  }
  if (render) render->SetActive(false);
  if (g) {
    g->SetScanLineJitter(0);
    g->enabled = false;
  }
  Destroy(&gameObject());
}

}  // namespace voxelle
