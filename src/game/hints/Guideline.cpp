#include "game/hints/Guideline.h"

#include "engine/core/Api.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/widgets/Graphic.h"
#include "game/camera/CameraFollow.h"
#include "game/level/ITrigger.h"
#include "game/player/PlayerState.h"
#include "game/services/Weather.h"

namespace voxelle {

namespace {
// The guide is the watched notifier's one subscriber: it replaces whatever was there.
void Assign(Notifier& notifier, const Notifier::Handler& n) {
  notifier.Clear();
  if (n) notifier.Add(n);
}
}  // namespace

template <typename T>
T* Guideline::_Get() {
  return FindObjectOfType<T>();
}

void Guideline::Start() {
  if (SceneObject* w = CurrentScene().Find("Weather")) _weather = w->GetComponent<Weather>();
  if (_weather) _weather->DeactiveWeather();
  _sprite = GetComponent<SpriteRenderer>();
  if (_sprite == nullptr)
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>(true)) _graphics.push_back({Ref<Graphic>(g), g->color.a});
  if (_sprite == nullptr && _graphics.empty()) {
    Log::Warning("[Guideline] specifically work with animated guides");
    Mode = OffWhen::None;
    if (_weather) _weather->ActiveWeather();
  }
  _Register(Notifier::Handler::Bind(this, &Guideline::AccomplishedTask));
}

void Guideline::_Register(Notifier::Handler n) {
  switch (Mode) {
    case OffWhen::Swipe:
      if (auto* p = _Get<PlayerState>()) Assign(p->SwipeNotifier, n);
      return;
    case OffWhen::Rotate:
      if (auto* c = _Get<CameraFollow>()) Assign(c->RotateNotifier, n);
      return;
    case OffWhen::Pan:
      if (auto* c = _Get<CameraFollow>()) Assign(c->PanNotifier, n);
      return;
    case OffWhen::Pinch:
      if (auto* c = _Get<CameraFollow>()) Assign(c->PinchNotifier, n);
      return;
    case OffWhen::Trigger:
      if (trigger) Assign(trigger->IsTriggeredNotifier, n);
      return;
    case OffWhen::None: break;
  }
  if (!gameObject().IsDestroyRequested()) Destroy(&gameObject());
}

void Guideline::AccomplishedTask() {
  _Register({});
  if (_weather) _weather->ActiveWeather();
  Fade();
  if (!AccomplishedNotifier.Empty()) AccomplishedNotifier.Raise();
  StartCoroutine(_Dispose());
}

void Guideline::Fade() {
  startTime = float(GameTime().time);
  _isFadingNow = true;
}

Sequence Guideline::_Dispose() {
  co_await WaitSeconds{fadeDuration * 3.f};
  gameObject().SetActive(false);
}

void Guideline::Update() {
  if (!_isFadingNow) return;
  _deltaTime = (float(GameTime().time) - startTime) / fadeDuration;
  const float alpha = Mathf::SmoothStep(_maximum, _minimum, _deltaTime);
  if (_sprite != nullptr) _sprite->color = {255, 255, 255, alpha};
  for (const Faded& f : _graphics)
    if (f.graphic) f.graphic->color.a = f.alpha * alpha;
}

void Guideline::OnDestroy() {
  // A guide that never woke up never took the notifier.
  if (_sprite != nullptr || !_graphics.empty()) _Register({});
}

void Guideline::RemapReferences(const CloneMap& map) { map.Remap(trigger); }

}  // namespace voxelle
