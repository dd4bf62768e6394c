#include "game/player/PlayerCube.h"

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GameKey.h"
#include "game/level/Inventory.h"
#include "game/level/LevelLook.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"

namespace voxelle {

SceneObject* PlayerCube::Build(Scene& scene, LevelLook& look) {
  SceneObject* cube = scene.CreateObject("Player");
  cube->SetTag(GameKey::PLAYER_TAG);
  // A little smaller than a cell, so the probes start outside the neighbours.
  cube->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
  cube->AddComponent<Body>();
  auto* control = cube->AddComponent<PlayerControl>();
  control->fallSpeed = 10;
  cube->AddComponent<PlayerState>();
  cube->AddComponent<Inventory>();
  cube->CreateChild("Shadow");
  SceneObject* body = cube->CreateChild("Body");
  body->AddComponent<MeshFilter>()->mesh = look.Block("switch");
  body->AddComponent<MeshRenderer>()->SetSharedMaterial(look.LitMaterial());
  return cube;
}

}  // namespace voxelle
