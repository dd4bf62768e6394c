#include "game/level/Interactive.h"

#include "engine/core/Api.h"
#include "engine/core/CloneMap.h"
#include "engine/view/LineRenderer.h"
#include "engine/view/MeshRenderer.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameKey.h"
#include "game/ui/AnimationScript.h"

namespace voxelle {

namespace {
const Rgba kFlashYellow = Rgba::Yellow();
const Rgba kBeamColour{1.f, 1.f, 0.f, 150.f / 255.f};
}  // namespace

void Interactive::RemapReferences(const CloneMap& map) { map.Remap(iTrigger); }

void Interactive::Init() { _startPosition = _resetPoint = _pointSaveMe = transform().localPosition(); }

void Interactive::EndTurnProcess(const std::string& message) {
  if (message == GameKey::RESET) {
    Reset();
    HideBeam();
    SetColour(Rgba::White());
  }
  if (message == GameKey::SAVE_TRANSFORM) {
    _saveCountMove = _countMove;
    _isMovedSaveMe = _isMoved;
    _pointSaveMe = _startPosition;
  }
  if (message == GameKey::SAVE_ME) SaveMe(_isMovedSaveMe, _saveCountMove, _pointSaveMe);
  if (iTrigger && message == GameKey::SwitchMessage(iTrigger->GetInstanceID())) Press();
}

void Interactive::Move() {
  _startPosition = transform().localPosition();
  if (!_isMoved) {
    _startPosition += GetDirection() * (boxSize / 3.f) * float(countMove);
    if (CameraFollow::Instance) CameraFollow::Instance->Shark();
    _isMoved = true;
  }
  StopAllCoroutines();
  StartCoroutine(SmoothMove(&gameObject(), _startPosition, DeltaTime() * float(speedMove)));
}

void Interactive::Press() {
  Move();
  StartCoroutine(Beam());
  if (auto* r = GetComponent<MeshRenderer>())
    StartCoroutine(AnimationScript::ChangeColor(r, Rgba::White(), kFlashYellow, kFlashSeconds));
}

Sequence Interactive::Beam() {
  auto* line = GetComponent<LineRenderer>();
  if (line == nullptr) {
    line = gameObject().AddComponent<LineRenderer>();
    line->sortingOrder = 1;
    line->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Sprite, "Beam"));
    line->SetColor(kBeamColour);
    line->widthMultiplier = 0.3f;
  } else {
    line->enabled = true;
  }
  float remaining = kBeamSeconds;
  bool first = true;
  while (first || remaining >= 0.f) {
    first = false;
    remaining -= DeltaTime();
    const Vec3 p = transform().position();
    line->positions = {p, p + Vec3{0, 1000, 0}};
    co_await NextFrame{};
  }
  line->enabled = false;
}

void Interactive::HideBeam() {
  if (auto* line = GetComponent<LineRenderer>()) line->enabled = false;
}

void Interactive::SetColour(Rgba c) {
  if (auto* r = GetComponent<MeshRenderer>()) r->material().SetColor(c);
}

}  // namespace voxelle
