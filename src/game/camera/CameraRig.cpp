#include "game/camera/CameraRig.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/widgets/EventTrigger.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"

namespace voxelle {

CameraRig CameraRig::Install(Scene& scene, SceneObject* player) {
  CameraRig rig;
  SceneObject* root = scene.CreateObject("CameraRig");
  SceneObject* followObject = scene.CreateObject("CameraFollow");
  rig.pivot = followObject->CreateChild("CameraPivot");
  rig.pivot->transform().SetEulerAngles({0.f, 180.f, 0.f});

  // The camera exists before CameraFollow wakes, which looks it up.
  SceneObject* cam = rig.pivot->CreateChild("Main Camera");
  cam->SetTag("MainCamera");
  const float p = kPitch * Mathf::kDeg2Rad;
  // Local +Z of a pivot at yaw 180 is world −Z: the camera starts on the player's side.
  cam->transform().SetLocalPosition(Vec3{0.f, std::sin(p), std::cos(p)} * kDistance);
  rig.camera = cam->AddComponent<Camera>();
  rig.camera->fieldOfView = 40.f;
  cam->transform().LookAt(rig.pivot->transform().position());
  cam->AddComponent<GlitchEffect>();

  rig.rotation = rig.pivot->AddComponent<CameraRotation>();
  rig.follow = followObject->AddComponent<CameraFollow>();
  rig.follow->targetFollow = root;
  rig.follow->cameraRotation = rig.pivot;
  rig.controller = root->AddComponent<CameraController>();
  rig.controller->target = player;
  return rig;
}

void CameraRig::BindRotationHandle(CameraRotation& rotation, EventTrigger& handle, SceneObject* compassPointer) {
  Ref<CameraRotation> target(&rotation);
  Ref<SceneObject> pointer(compassPointer);
  handle.onPointerDown += EventTrigger::PointerEvent::Handler([target, pointer](const PointerEventData&) {
    if (target) target->StartRotation(pointer.get());
  });
}

void CameraRig::BindRotationButton(CameraRotation& rotation, EventTrigger& button, SceneObject* compassPointer,
                                   int direction) {
  Ref<CameraRotation> target(&rotation);
  Ref<SceneObject> pointer(compassPointer);
  button.onPointerDown += EventTrigger::PointerEvent::Handler([target, pointer, direction](const PointerEventData&) {
    if (!target) return;
    // The start yaw comes from the press, as for a drag; the button then steers.
    target->StartRotation(pointer.get());
    target->ButtonClick(direction);
  });
}

}  // namespace voxelle
