#include "game/camera/LevelCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/data/LevelManager.h"

namespace voxelle {

void LevelCameraRig::Awake() {
  GameManager::startGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &LevelCameraRig::_OnStart);
}

void LevelCameraRig::OnDestroy() {
  GameManager::startGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &LevelCameraRig::_OnStart);
}

void LevelCameraRig::LateUpdate() {
  if (camera == nullptr) return;
  if (framedFov <= 0) framedFov = camera->fieldOfView;
  camera->fieldOfView = framedFov;
  if (CameraFollow::Instance) CameraFollow::Instance->fieldOfView = framedFov;
}

void LevelCameraRig::Frame() {
  if (camera == nullptr || LevelManager::Instance == nullptr || LevelManager::Instance->data == nullptr) return;
  SceneObject* level = LevelManager::Instance->data;
  Vec3 lo = level->transform().position(), hi = lo;
  if (Transform* g = level->transform().GetChild(0))
    if (auto* f = g->gameObject().GetComponent<MeshFilter>(); f && f->mesh) {
      lo = g->TransformPoint(f->mesh->boundsMin());
      hi = g->TransformPoint(f->mesh->boundsMax());
    }
  const Vec3 centre = (lo + hi) * 0.5f;
  const float radius = std::max(2.f, (hi - lo).Magnitude() * 0.5f);
  const float halfFov = std::min(camera->fieldOfView, 40.f) * 0.5f * Mathf::kDeg2Rad;
  const float distance = radius / std::sin(halfFov) * 1.05f;
  const float p = pitch * Mathf::kDeg2Rad;
  const Vec3 eye = centre + Vec3{0, std::sin(p), -std::cos(p)} * distance;
  camera->transform().SetPosition(eye);
  camera->transform().LookAt(centre);
}

}  // namespace voxelle
