/*
 * Works in the strip's local x: each frame Update finds the button nearest the centre marker,
 * pulls the strip back into range unless a drag is on, then handles dragging and taps. The nearest
 * index comes first because the drag and tap steps read it. SetPosition is the separate path that
 * places the strip on the level in progress, run on enabling and when the save store raises its
 * event. Drag state is kept in fields from one frame to the next.
 */
#include "game/worldmap/Scrollview3D.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "game/worldmap/CreateLevelButton.h"
#include "game/save/DataManager.h"
#include "game/worldmap/LevelButton.h"

namespace voxelle {

namespace {
Input& In() { return Runtime::Current().input(); }
float LocalX(const Ref<SceneObject>& o) { return o ? o->transform().localPosition().x : 0.f; }
}  // namespace

void Scrollview3D::Awake() { DataManager::initDelegate += Delegate<>::Bind(this, &Scrollview3D::SetPosition); }

// The save store's event is static and outlives this scene.
void Scrollview3D::OnDestroy() { DataManager::initDelegate -= Delegate<>::Bind(this, &Scrollview3D::SetPosition); }

void Scrollview3D::Start() {
  bttnLength = std::int32_t(bttn.size());
  distance.assign(bttn.size(), 0.f);
  distReposition.assign(bttn.size(), 0.f);
}

// Without a save store yet, placing is left to the delegate bound in Awake.
void Scrollview3D::OnEnable() {
  if (DataManager::instance) SetPosition();
}

Vec3 Scrollview3D::_StripPosition() const { return panel ? panel->transform().localPosition() : Vec3::Zero(); }
void Scrollview3D::_SetStripPosition(Vec3 p) {
  if (panel) panel->transform().SetLocalPosition(p);
}

void Scrollview3D::SetPosition() {
  if (DataManager::instance == nullptr) return;
  const auto playing = DataManager::instance->GetLevelPlaying();
  if (!playing) return;
  auto* levels = CurrentScene().FindObjectOfType<CreateLevelButton>(true);
  SceneObject* b = levels ? levels->GetButtonLevel(*playing) : nullptr;
  if (b == nullptr) return;
  const Transform* parent = b->transform().parent();
  const float parentX = parent ? parent->localPosition().x : 0.f;
  const Vec3 p = _StripPosition();
  // Cancels the group's offset and the button's own x: with the group at 800 and the button at
  // −350 the strip goes to −450, which brings the button to 0.
  _SetStripPosition({-parentX - b->transform().localPosition().x, p.y, p.z});
  if (auto* button = b->GetComponent<LevelButton>()) button->HightLight();
}

void Scrollview3D::Update() {
  // The button list can be filled after the component is added, so the arrays are sized again
  // whenever the counts differ.
  if (distance.size() != bttn.size()) Start();
  const float stripX = _StripPosition().x;
  float best = 0;
  for (std::size_t i = 0; i < bttn.size(); ++i) {
    // Signed distance the strip still has to move to centre this button: marker −800, button −350
    // and strip −450 give 0.
    distReposition[i] = LocalX(center) - LocalX(bttn[i]) - stripX;
    distance[i] = std::fabs(distReposition[i]);
    if (i == 0 || distance[i] <= best) {
      best = distance[i];
      characterID = std::int32_t(i);
    }
  }
  // Held off during a drag, so the finger can pull the strip past its end; it comes back on
  // release.
  if (!dragging) _KeepInRange();
  if (!dragStrip) return;
  _TouchMoveMobile(Runtime::Current().time().fixedDeltaTime);
  _ButtonClick();
}

void Scrollview3D::_KeepInRange() {
  if (bttn.empty() || !panel) return;
  const Vec3 p = _StripPosition();
  const float first = LocalX(bttn.front()), last = LocalX(bttn.back());
  // With the first button at −350 the strip may go no further right than −450. MoveTowards stops
  // at the target, so an overshoot under 100 units is gone in one frame.
  if (p.x - first > kFirstMargin) _SetStripPosition(Mathf::MoveTowards(p, {first + kFirstMargin, p.y, p.z}, kReturnStep));
  // Read again, since the line above may have moved the strip.
  const Vec3 q = _StripPosition();
  if (q.x + last < kLastMargin) _SetStripPosition(Mathf::MoveTowards(q, {kLastMargin - last, q.y, q.z}, kReturnStep));
}

void Scrollview3D::_TouchMoveMobile(float moveSpeed) {
  const Input& in = In();
  if (in.touchCount() != 1) return;
  const Touch& t = in.GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    current_position = _StripPosition();
    _firstTouch = {in.pointerPosition().x, in.pointerPosition().y, 0};
    idCharacterPass = characterID;
    dragging = true;
  }
  const bool live = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
  if (live && t.fingerId == 0 && !in.IsPointerOverUi()) {
    const float d = in.pointerPosition().x - _firstTouch.x;
    // The goal is the strip's place at touch-down plus the whole finger travel, so smoothing lag
    // does not add up. With a moveSpeed of 0.02 and a speed of 60, 100 pixels ask for 120 strip
    // units.
    const Vec3 goal = current_position + Vec3{d * moveSpeed * speed, 0, 0};
    const float dt = Runtime::Current().time().deltaTime;
    _SetStripPosition(Mathf::SmoothDamp(_StripPosition(), goal, cv, dt * moveSpeed, dt));
  }
  if (t.phase == TouchPhase::Ended) dragging = false;
}

// A press records where the centre button stands, holding checks how far it has moved, and a
// release counts as a tap only if it stayed within kTapSlop. The centre button only measures
// movement; the ray decides which button is clicked.
void Scrollview3D::_ButtonClick() {
  const Input& in = In();
  const bool overUi = in.IsPointerOverUi();
  const auto centreButton = [&]() -> SceneObject* {
    if (characterID < 0 || std::size_t(characterID) >= bttn.size()) return nullptr;
    return bttn[std::size_t(characterID)].get();
  };
  if (in.pointerPressed() && !overUi) {
    notClick = false;
    if (SceneObject* c = centreButton()) posCheck = c->transform().position();
  }
  // Measured in world units: at the map's scale of 0.01, a slop of 0.2 is 20 strip units. Once
  // set, notClick holds until the next press off the UI.
  if (in.pointerHeld() && !overUi)
    if (SceneObject* c = centreButton(); c && Vec3::Distance(c->transform().position(), posCheck) > kTapSlop)
      notClick = true;
  const Camera* cam = rayCamera ? rayCamera.get() : Camera::main();
  if (cam == nullptr || !in.pointerReleased() || overUi || notClick) return;
  const Vec2 at = in.pointerPosition();
  RayHit hit;
  if (!Runtime::Current().physics().Raycast(cam->ScreenPointToRay({at.x, at.y, 0}), hit)) return;
  if (!hit.collider) return;
  if (auto* button = hit.collider->gameObject().GetComponent<LevelButton>()) button->OnClick();
}

}  // namespace voxelle
