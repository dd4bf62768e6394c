#include "game/camera/CameraFollow.h"

#include "engine/core/StaticState.h"

namespace voxelle {

CameraFollow* CameraFollow::Instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] {
  CameraFollow::Instance = nullptr;
  CameraRotation::isRotation = false;
}};
}  // namespace

}  // namespace voxelle
