#include "game/ui/AnimationScript.h"

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/view/Renderer.h"

namespace voxelle {

Sequence AnimationScript::Shake(SceneObject* obj, float offset, float duration, NoneDelegate start, NoneDelegate end) {
  start();
  float remaining = duration;
  const Vec3 origin = obj->transform().localPosition();
  while (remaining > 0) {
    remaining -= DeltaTime();
    co_await NextFrame{};
    Random& r = GameRandom();
    const float x = r.Range(-offset, offset), y = r.Range(-offset, offset), z = r.Range(-offset, offset);
    obj->transform().SetLocalPosition(origin + Vec3(x, y, z));
  }
  obj->transform().SetLocalPosition(origin);
  end();
}

Sequence AnimationScript::NumberChange(int numberStart, int numberEnd, float time, IntDelegate runtime) {
  float elapsed = 0;
  while (numberStart != numberEnd) {
    elapsed += 0.1f;
    numberStart = int(Mathf::Lerp(float(numberStart), float(numberEnd), elapsed / time));
    co_await WaitSeconds{0.1};
    runtime(numberStart);
  }
}

Sequence AnimationScript::Scale(SceneObject* obj, Vec3 targetScale, float speed, NoneDelegate end) {
  obj->SetActive(true);
  const Vec3 original = obj->transform().localScale();
  while (!(obj->transform().localScale() == targetScale)) {
    obj->transform().SetLocalScale(Mathf::MoveTowards(obj->transform().localScale(), targetScale, speed));
    co_await NextFrame{};
  }
  obj->transform().SetLocalScale(original);
  end();
}

Sequence AnimationScript::ScaleInOut(SceneObject* obj, Vec3 targetScale) {
  obj->SetActive(true);
  const Vec3 original = obj->transform().localScale();
  while (!(obj->transform().localScale() == targetScale)) {
    obj->transform().SetLocalScale(Mathf::MoveTowards(obj->transform().localScale(), targetScale, DeltaTime()));
    co_await NextFrame{};
  }
  co_await WaitSeconds{0.5};
  while (!(obj->transform().localScale() == original)) {
    obj->transform().SetLocalScale(Mathf::MoveTowards(obj->transform().localScale(), original, DeltaTime()));
    co_await NextFrame{};
  }
  obj->SetActive(false);
  obj->transform().SetLocalScale(original);
}

Sequence AnimationScript::ScaleYaxis(SceneObject* obj, float offset, float speed) {
  float remaining = 1;
  const Vec3 original = obj->transform().localScale();
  const Vec3 stretched(original.x, original.y + offset, original.z);
  remaining -= DeltaTime();
  co_await NextFrame{};
  for (;;) {
    obj->transform().SetLocalScale(Mathf::MoveTowards(obj->transform().localScale(), stretched, speed));
    if (remaining <= 0) break;
    remaining -= DeltaTime();
    co_await NextFrame{};
  }
  remaining = 1 - DeltaTime();
  co_await NextFrame{};
  for (;;) {
    obj->transform().SetLocalScale(Mathf::MoveTowards(obj->transform().localScale(), original, speed));
    if (remaining <= 0) break;
    remaining -= DeltaTime();
    co_await NextFrame{};
  }
}

Sequence AnimationScript::ChangeColor(Renderer* render, Rgba colorStart, Rgba colorEnd, float duration) {
  float remaining = duration;
  double switchTime = 0;
  float progress = 0;
  int index = 0;
  const Rgba colors[2] = {colorStart, colorEnd};
  bool first = true;
  while (remaining >= 0) {
    if (!first && switchTime < GameTime().time) {
      progress = 0;
      index = 1 - index;
      switchTime = GameTime().time + 0.5;
    }
    first = false;
    remaining -= DeltaTime();
    progress += DeltaTime();
    Material& m = render->material();
    m.SetColor(Mathf::Lerp(m.color(), colors[index], progress));
    co_await NextFrame{};
  }
  render->material().SetColor(Rgba::White());
}

}  // namespace voxelle
