#include "game/hints/GuideMotion.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"
#include "engine/widgets/RectTransform.h"

namespace voxelle {

float GuideMotion::Progress(float phase, bool* pressed) {
  // Press (0.15), slide (0.5), hold (0.15), lifted (0.2).
  if (pressed) *pressed = phase >= 0.05f && phase < 0.8f;
  if (phase < 0.15f) return 0;
  if (phase < 0.65f) return Mathf::SmoothStep(0, 1, (phase - 0.15f) / 0.5f);
  return 1;
}

void GuideMotion::Start() {
  if (auto* rt = GetComponent<RectTransform>()) _base = rt->anchoredPosition();
}

void GuideMotion::LateUpdate() {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr || period <= 0) return;
  _clock = std::fmod(_clock + DeltaTime(), period);
  bool pressed = false;
  const float t = Progress(_clock / period, &pressed);
  Vec2 origin = _base;
  const Transform* parent = transform().parent();
  if (follow && parent != nullptr)
    if (const Camera* cam = Camera::main()) {
      const Vec3 s = cam->WorldToScreenPoint(follow->transform().position());
      Vec2 local;
      // The parent's own space has its pivot at the origin, as the anchor point here is.
      if (s.z > 0 && RectTransform::Resolve(parent->gameObject()).ScreenToLocal({s.x, s.y}, local)) origin = local;
    }
  rt->SetAnchoredPosition(origin + from + (to - from) * t);
  if (touch) touch->SetActive(pressed);
}

void GuideMotion::RemapReferences(const CloneMap& map) {
  map.Remap(touch);
  map.Remap(follow);
}

}  // namespace voxelle
