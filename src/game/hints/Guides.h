#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/hints/GuideEvent.h"

namespace voxelle {

// Named tutorial overlays shown one at a time, each until it has been
// completed once; completion is kept in the preferences under its name.
class Guides : public Behaviour {
  VOXELLE_COMPONENT(Guides)
 public:
  static Guides* instance;

  bool isActive = true;
  std::vector<GuideEvent> events;  // in tutorial order
  std::string nameEventCurrent;
  Ref<SceneObject> uiEventCurrent;

  // Shows the first overlay not completed yet, if any.
  void Init();
  void CallEvent(const std::string& nameEvent);
  void EventComplete(int eventIndex);
  // Stores `nameEvent` as completed and leaves its overlay to go by itself.
  static void MarkComplete(const std::string& nameEvent);
  static bool IsComplete(const std::string& nameEvent);
  void DeleteEvent();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace voxelle
