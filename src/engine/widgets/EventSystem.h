#pragma once
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/IPointerOverUi.h"
#include "engine/widgets/PointerEventData.h"

namespace voxelle {

class Graphic;
class Selectable;

// Routes the pointer to the interface. Each frame, once input has been read
// and before any behaviour ticks, it lays out the canvases, hit-tests the
// primary pointer against the graphics that catch the pointer (the one
// drawn on top wins: later in the hierarchy, or on a canvas of higher sort
// order) and sends press, drag, release and click to the control that owns
// the top-most hit (its nearest Selectable, if that is interactable). A
// press also moves the selection, which ends text editing elsewhere.
//
// It answers the input layer's "is the pointer over the interface": a touch
// that began over a graphic catching the pointer counts as over it until it
// lifts, so a swipe that starts on a button never steers the game.
//
//   EventSystem events(app.runtime());  // lives as long as the runtime, no longer
class EventSystem : public FrameStage, public IPointerOverUi {
 public:
  explicit EventSystem(Runtime& runtime);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* current();

  void BeginFrame() override;
  bool IsPointerOverUi(Vec2 screenPosition, int fingerId) const override;

  // The top-most graphic catching the pointer at this screen point, or null.
  Graphic* RaycastTopmost(Vec2 screen) const;
  // The control a hit belongs to: the nearest Selectable at or above it.
  static Selectable* ControlOf(const Graphic* hit);

  Selectable* pressed() const { return pressed_.get(); }
  Selectable* selected() const { return selected_.get(); }
  void SetSelected(Selectable* s);

 private:
  void RouteFingers();
  void RoutePointer();

  Runtime& runtime_;
  Ref<Selectable> pressed_;
  Ref<Selectable> selected_;
  PointerEventData event_;
  std::map<int, bool> fingerStartedOverUi_;
  EventSystem* previous_ = nullptr;
};

}  // namespace voxelle
