#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

class AdOverlay;
class Button;
class Scene;
class SceneObject;
class Text;

// Draws the advert being shown over the whole game: a dark screen that
// takes every touch, the seconds left, a skip control while it plays and a
// close control once it has ended.
class AdOverlayView : public Behaviour {
  VOXELLE_COMPONENT(AdOverlayView)

  std::vector<AdOverlay*> overlays;  // the networks' overlays; the visible one is drawn
  SceneObject* screen = nullptr;
  Text* countdown = nullptr;
  Button* skip = nullptr;
  Button* close = nullptr;

  // A canvas above every other with the overlay's widgets.
  static AdOverlayView* Install(Scene& scene, std::vector<AdOverlay*> overlays);

  void Update() override;
  AdOverlay* Shown() const;
};

}  // namespace voxelle
