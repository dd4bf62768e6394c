#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"

namespace voxelle {

Tweener* Tweener::Find() { return Runtime::HasCurrent() ? Services().tweener : nullptr; }

Tweener& Tweener::Current() {
  Tweener*& entry = Services().tweener;
  if (entry == nullptr) {
    SceneObject* host = CurrentScene().CreateObject("Tweener");
    host->SetSurvivesSceneChange(true);
    // Published at once: Awake may wait for the next activation pass.
    entry = host->AddComponent<Tweener>();
  }
  return *entry;
}

void Tweener::Awake() {
  if (Services().tweener == nullptr) Services().tweener = this;
}

void Tweener::OnDestroy() {
  if (Services().tweener == this) Services().tweener = nullptr;
  tweens_.clear();
}

Tweener::Id Tweener::MoveBy(SceneObject& object, Vec3 offset, float seconds, Ease ease, LoopType loop) {
  Tween t{nextId_++, Ref<SceneObject>(&object), object.transform().localPosition(), offset, seconds, ease, loop};
  if (seconds <= 0) {
    Apply(t, 1.f);
    return t.id;
  }
  tweens_.push_back(t);
  return t.id;
}

Tweener::Id Tweener::MoveBy(SceneObject& object, Vec3 offset, float seconds, std::string_view easeType,
                            std::string_view loopType) {
  return MoveBy(object, offset, seconds, Easing::FromName(easeType).value_or(Ease::Linear),
                Easing::LoopFromName(loopType).value_or(LoopType::Once));
}

void Tweener::Stop(Id id) {
  std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

void Tweener::StopAll() { tweens_.clear(); }

void Tweener::StopAllOf(const SceneObject& object) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.target.get() == &object; });
}

bool Tweener::IsTweening(const SceneObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.target.get() == &object; });
}

float Tweener::Progress(const Tween& t, bool& finished) {
  const float runs = t.elapsed / t.seconds;
  finished = false;
  switch (t.loop) {
    case LoopType::Once:
      finished = runs >= 1.f;
      return std::min(runs, 1.f);
    case LoopType::Loop: return runs - std::floor(runs);
    case LoopType::PingPong: {
      const float run = std::floor(runs);
      const float share = runs - run;
      return std::fmod(run, 2.f) == 0.f ? share : 1.f - share;
    }
  }
  return 1.f;
}

void Tweener::Apply(const Tween& t, float share) {
  SceneObject* o = t.target.get();
  if (o == nullptr) return;
  Transform& tr = o->transform();
  tr.SetLocalPosition(t.start + tr.localRotation() * (t.offset * Easing::Evaluate(t.ease, share)));
}

void Tweener::Update() {
  const float dt = DeltaTime();
  // Index loop: a tween's object may start or stop tweens from other code
  // only between frames, but erasing below must not skip entries.
  for (std::size_t i = 0; i < tweens_.size();) {
    Tween& t = tweens_[i];
    SceneObject* o = t.target.get();
    if (o == nullptr || o->IsDestroyRequested()) {
      tweens_.erase(tweens_.begin() + std::ptrdiff_t(i));
      continue;
    }
    if (!o->activeInHierarchy()) {
      ++i;
      continue;
    }
    t.elapsed += dt;
    bool finished = false;
    Apply(t, Progress(t, finished));
    if (finished) {
      tweens_.erase(tweens_.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
}

}  // namespace voxelle
