#include "engine/widgets/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/UiHierarchy.h"

namespace voxelle {

namespace {
EventSystem* g_current = nullptr;
}

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), previous_(g_current) {
  runtime_.AddStage(this);
  runtime_.input().SetPointerOverUi(this);
  g_current = this;
}

EventSystem::~EventSystem() {
  runtime_.RemoveStage(this);
  runtime_.input().SetPointerOverUi(nullptr);
  if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::current() { return g_current; }

Graphic* EventSystem::RaycastTopmost(Vec2 screen) const {
  const std::vector<Graphic*> graphics = UiHierarchy::GraphicsInDrawOrder(runtime_.scene());
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->geometry().ContainsScreenPoint(screen)) return *it;
  return nullptr;
}

Selectable* EventSystem::ControlOf(const Graphic* hit) {
  if (hit == nullptr) return nullptr;
  for (const SceneObject* o = &hit->gameObject(); o != nullptr; o = o->parent())
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

bool EventSystem::IsPointerOverUi(Vec2 screenPosition, int fingerId) const {
  const Input& in = runtime_.input();
  if (fingerId < 0 && in.touchCount() > 0) fingerId = in.touches().front().fingerId;
  if (auto it = fingerStartedOverUi_.find(fingerId); it != fingerStartedOverUi_.end() && it->second) return true;
  return RaycastTopmost(screenPosition) != nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
  if (selected_.get() == s) return;
  Selectable* old = selected_.get();
  selected_ = s;
  if (old != nullptr) old->OnDeselect();
  if (s != nullptr) s->OnSelect();
}

void EventSystem::BeginFrame() {
  HorizontalLayoutGroup::ArrangeAll(runtime_.scene());
  RouteFingers();
  RoutePointer();
}

void EventSystem::RouteFingers() {
  const Input& in = runtime_.input();
  std::map<int, bool> next;
  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::Began) {
      next[t.fingerId] = RaycastTopmost(t.position) != nullptr;
    } else if (auto it = fingerStartedOverUi_.find(t.fingerId); it != fingerStartedOverUi_.end()) {
      next[t.fingerId] = it->second;
    }
  }
  fingerStartedOverUi_ = std::move(next);
}

void EventSystem::RoutePointer() {
  const Input& in = runtime_.input();
  const Vec2 pos = in.pointerPosition();
  event_.delta = pos - event_.position;
  event_.position = pos;
  if (in.pointerPressed()) {
    event_.pressPosition = pos;
    event_.delta = {};
    Selectable* target = ControlOf(RaycastTopmost(pos));
    if (target != nullptr && !target->IsInteractable()) target = nullptr;
    SetSelected(target);
    pressed_ = target;
    if (target != nullptr) target->OnPointerDown(event_);
    return;
  }
  Selectable* p = pressed_.get();
  if (p == nullptr) return;
  if (in.pointerHeld()) {
    if (event_.delta == Vec2::Zero()) return;
    p->SetPointerOver(ControlOf(RaycastTopmost(pos)) == p);
    p->OnDrag(event_);
    return;
  }
  pressed_ = nullptr;
  p->OnPointerUp(event_);
  if (p->IsInteractable() && ControlOf(RaycastTopmost(pos)) == p) p->OnPointerClick(event_);
}

}  // namespace voxelle
