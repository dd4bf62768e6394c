#include "game/hints/Guides.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace voxelle {

Guides* Guides::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { Guides::instance = nullptr; }};
}

void Guides::Awake() {
  if (isActive) instance = this;
}

void Guides::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Guides::Init() {
  if (!isActive) return;
  for (const GuideEvent& e : events) {
    if (!IsComplete(e.nameEvent)) {
      CallEvent(e.nameEvent);
      return;
    }
  }
}

void Guides::CallEvent(const std::string& nameEvent) {
  if (!isActive) return;
  nameEventCurrent = nameEvent;
  for (const GuideEvent& e : events) {
    if (e.nameEvent != nameEvent) continue;
    if (!e.uiEvent) break;
    const SceneObject& tpl = e.uiEvent->root();
    const Quat rotation = tpl.transform().localRotation();
    SceneObject* clone = Instantiate(tpl, transform().position(), rotation, &gameObject());
    clone->transform().SetLocalRotation(rotation);
    clone->transform().SetLocalScale({10, 10, 1});
    uiEventCurrent = clone;
    return;
  }
  // A name the list does not hold is a fault of the scene data.
  Log::Warning("[Guides] No overlay named " + nameEvent);
}

void Guides::EventComplete(int eventIndex) {
  if (eventIndex < 0 || eventIndex >= int(events.size())) return;
  const GuideEvent& e = events[std::size_t(eventIndex)];
  if (e.nameEvent != nameEventCurrent) return;
  MarkComplete(e.nameEvent);
  if (uiEventCurrent) Destroy(uiEventCurrent.get());
}

void Guides::MarkComplete(const std::string& nameEvent) { GamePrefs().SetInt(nameEvent, 1); }

bool Guides::IsComplete(const std::string& nameEvent) { return GamePrefs().GetInt(nameEvent) != 0; }

void Guides::DeleteEvent() {
  if (uiEventCurrent) Destroy(uiEventCurrent.get());
}

}  // namespace voxelle
