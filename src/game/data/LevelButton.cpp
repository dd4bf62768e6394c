#include "game/data/LevelButton.h"

#include "engine/core/Api.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/Swarm.h"
#include "game/data/DataManager.h"
#include "game/data/LevelManager.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {
float Dt() { return Runtime::Current().time().deltaTime; }
bool DebugTest() {
  const Swarm* s = CurrentScene().FindObjectOfType<Swarm>(true);
  return s != nullptr && s->debugTest;
}
}  // namespace

void LevelButton::Start() { _scale = transform().localScale(); }

void LevelButton::OnDisable() {
  StopAllCoroutines();
  _SetColor(Rgba::White());
}

void LevelButton::Init(const Template& figure) {
  Transform* holder = transform().GetChild(0);
  if (holder == nullptr) return;
  const SceneObject& src = figure.root();
  SceneObject* clone = CurrentScene().Instantiate(src, holder->position(), src.transform().rotation());
  clone->transform().SetParent(&transform());
  clone->transform().SetLocalScale(holder->localScale());
  clone->transform().SetLocalPosition(holder->localPosition());
  clone->transform().SetLocalRotation(holder->localRotation());
  CurrentScene().Destroy(&holder->gameObject());
  numberLevel = clone;
  CheckUnlock();
}

void LevelButton::CheckUnlock() {
  unLock = UnLock();
  if (numberLevel) numberLevel->SetActive(unLock || DebugTest());
}

bool LevelButton::UnLock() const {
  return DataManager::instance != nullptr && DataManager::instance->CheckUnlockLevel(worldName + "." + levelName);
}

void LevelButton::OnClick() {
  if (!unLock && !DebugTest()) return;
  if (LevelManager::Instance) LevelManager::Instance->nextLevel = LevelData(worldName, levelName);
  if (UIManager::instance) UIManager::instance->StartGame();
}

void LevelButton::StartAnimation(float offset, float speed) {
  if (!unLock) return;
  transform().SetLocalScale(_scale);
  StartCoroutine(_ScaleYaxis(offset, speed));
}

void LevelButton::HightLight() { StartCoroutine(_ChangeColor(Rgba::White(), Rgba{1, 0, 0, 1}, kHighlightSeconds)); }

void LevelButton::_SetColor(Rgba c) {
  if (auto* r = GetComponent<MeshRenderer>(); r && r->sharedMaterial()) r->material().SetColor(c);
}

// A one-second stretch and a one-second return.
Sequence LevelButton::_ScaleYaxis(float offset, float speed) {
  float remaining = 1.f;
  const Vec3 s = transform().localScale();
  remaining -= Dt();
  co_await NextFrame{};
  const Vec3 stretched{s.x, s.y + offset, s.z};
  for (;;) {
    transform().SetLocalScale(Mathf::MoveTowards(transform().localScale(), stretched, speed));
    if (remaining <= 0) break;
    remaining -= Dt();
    co_await NextFrame{};
  }
  remaining = 1.f - Dt();
  co_await NextFrame{};
  for (;;) {
    transform().SetLocalScale(Mathf::MoveTowards(transform().localScale(), s, speed));
    if (remaining <= 0) break;
    remaining -= Dt();
    co_await NextFrame{};
  }
}

// A blink: the target colour alternates every half second; ends white.
Sequence LevelButton::_ChangeColor(Rgba colorStart, Rgba colorEnd, float duration) {
  auto* r = GetComponent<MeshRenderer>();
  if (r == nullptr || !r->sharedMaterial()) co_return;
  float remaining = duration, progress = 0;
  double switchTime = 0;
  int index = 0;
  const Rgba colours[2] = {colorStart, colorEnd};
  bool first = true;
  while (remaining >= 0) {
    const double now = Runtime::Current().time().time;
    if (!first && switchTime < now) {
      progress = 0;
      index = 1 - index;
      switchTime = now + 0.5;
    }
    first = false;
    remaining -= Dt();
    progress += Dt();
    r->material().SetColor(Mathf::Lerp(r->material().color(), colours[index], progress));
    co_await NextFrame{};
  }
  r->material().SetColor(Rgba::White());
}

}  // namespace voxelle
