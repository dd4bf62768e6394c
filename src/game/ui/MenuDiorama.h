#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Camera;
class LevelLook;
class SceneObject;

// The main menu's live scene: a small island of the first world's blocks
// in front of the game camera, with a cube that rolls round its rim, one
// tip at a time. It shows only while the menu itself is up.
class MenuDiorama : public Behaviour {
  VOXELLE_COMPONENT(MenuDiorama)
 public:
  static MenuDiorama* Install(Camera& camera, LevelLook& look);

  float rollSeconds = 0.45f;  // one tip over an edge
  float restSeconds = 0.35f;  // the pause after it

  void Update() override;
  // The rolling cube's cell and tip for a time since it began (for tests).
  static Vec3 CubeCentre(float t, float roll, float rest, Quat* rotation = nullptr);

 private:
  Ref<SceneObject> stage_;
  Ref<SceneObject> cube_;
  float clock_ = 0;
};

}  // namespace voxelle
