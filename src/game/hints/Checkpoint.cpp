#include "game/hints/Checkpoint.h"

#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SpriteRenderer.h"
#include "game/level/ObjectMove.h"

namespace voxelle {

void Checkpoint::_FindParts() {
  Transform& t = transform();
  if (t.childCount() > 1) {
    SceneObject& pointer = t.GetChild(1)->gameObject();
    _rotator = pointer.GetComponent<ObjectRotation>();
    _guidePointer = pointer.GetComponent<MeshRenderer>();
  }
  if (t.childCount() > 0) _guidePointerGround = t.GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
}

void Checkpoint::Start() {
  _FindParts();
  _SetColor(255, 255, 255, 0);
  _SetRenderers(false);
}

float Checkpoint::alpha() const {
  if (_guidePointer && _guidePointer->sharedMaterial()) return _guidePointer->sharedMaterial()->color().a;
  if (_guidePointerGround) return _guidePointerGround->color.a;
  return 0;
}

void Checkpoint::_SetColor(float r, float g, float b, float a) {
  // Channels are written on the 0..255 scale; the renderer clamps them.
  const Rgba c{r, g, b, a};
  if (_guidePointer && _guidePointer->sharedMaterial()) _guidePointer->material().SetColor(c);
  if (_guidePointerGround) _guidePointerGround->color = c;
}

void Checkpoint::_SetRenderers(bool on) {
  if (_guidePointer) _guidePointer->enabled = on;
  if (_guidePointerGround) _guidePointerGround->enabled = on;
  if (_rotator) _rotator->SetEnabled(on);
}

void Checkpoint::Show() {
  _SetRenderers(true);
  _isShown = true;
  StartCoroutine(_FadeIn());
}

void Checkpoint::Reset() {
  if (_rotator) _rotator->SetEnabled(false);
  _isPassed = false;
  _isShown = false;
}

void Checkpoint::OnTriggerEnter(Collider& other) {
  if (_isPassed || !other.gameObject().CompareTag(PLAYER_TAG)) return;
  _isPassed = true;
  if (_rotator) _rotator->SetEnabled(false);
  StartCoroutine(_FadeOut());
  StartCoroutine(_HideAfter(FadeDuration));
  PlayerReached(orderID);
}

void Checkpoint::OnDestroy() {
  PlayerReached = {};
  StopAllCoroutines();
}

Sequence Checkpoint::_FadeIn() {
  const double start = GameTime().time;
  for (;;) {
    const float a = alpha();
    if (a >= 255.f) co_return;
    const float x = float(GameTime().time - start) / FadeDuration;
    _SetColor(255, 255, 255, Mathf::SmoothStep(a, 255.f, x));
    co_await NextFrame{};
  }
}

Sequence Checkpoint::_FadeOut() {
  const double start = GameTime().time;
  for (;;) {
    const float a = alpha();
    if (a <= 0.f) co_return;
    const float x = float(GameTime().time - start) / FadeDuration;
    _SetColor(255, 255, 255, Mathf::SmoothStep(a, 0.f, x));
    co_await NextFrame{};
  }
}

Sequence Checkpoint::_HideAfter(float time) {
  co_await WaitSeconds{time};
  _SetColor(0, 0, 0, 0);
  _SetRenderers(false);
  StopAllCoroutines();
}

}  // namespace voxelle
