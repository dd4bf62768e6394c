#include "game/app/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/Material.h"
#include "engine/view/Texture2D.h"
#include "game/camera/BackgroundMesh.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/widgets/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraRig.h"
#include "game/core/GameManager.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/hints/InstallHints.h"
#include "game/level/EffectManager.h"
#include "game/level/EffectTemplates.h"
#include "game/level/Inventory.h"
#include "game/level/LevelLook.h"
#include "game/ui/MenuDiorama.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/services/Analytic.h"
#include "game/services/Debugger.h"
#include "game/services/SoundManager.h"
#include "game/shop/CharacterShop.h"
#include "game/shop/ShopPanels.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/shop/CoinTable.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {

SceneObject* BuildPlayer(Scene& scene, LevelLook& look) {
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

// A sky gradient behind everything; a world's theme repaints it.
void BuildBackdrop(Scene& scene) {
  SceneObject* back = scene.CreateObject("Backdrop");
  back->AddComponent<BackgroundMesh>();
  auto sky = std::make_shared<Material>(ShaderKind::Sky, "Backdrop");
  sky->mainTexture = std::make_shared<Texture2D>(
      Texture2D::VerticalGradient(64, Rgba::FromHex(0x6FA8DC), Rgba::FromHex(0xDDEEFF)));
  back->AddComponent<ColorBackground>()->material = sky;
}

}  // namespace

GameScene GameScene::Build(Scene& scene, Options options) {
  GameScene g;
  g.look = std::make_shared<LevelLook>();

  SceneObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles({50.f, 150.f, 0.f});
  sun->AddComponent<Light>();

  g.player = BuildPlayer(scene, *g.look);
  g.control = g.player->GetComponent<PlayerControl>();
  g.camera = CameraRig::Install(scene, g.player).camera;
  BuildBackdrop(scene);
  MenuDiorama::Install(*g.camera, *g.look);

  SceneObject* sys = scene.CreateObject("Game");
  sys->AddComponent<Swarm>();
  sys->AddComponent<DataManager>();
  auto* levels = sys->AddComponent<LevelManager>();
  levels->worlds = std::move(options.worlds);
  levels->testLocal = !options.packageMode;
  levels->look = g.look;
  sys->AddComponent<Analytic>();
  sys->AddComponent<CoinTable>();
  sys->AddComponent<UIManager>();
  InstallHints(*sys);
  EffectTemplates::Register(*sys->AddComponent<EffectManager>());
  sys->AddComponent<SoundManager>();
  ShopPanels::Install(*sys, options.gameData.empty() ? WorldCatalogue::FindDataDir({}) : options.gameData);
  sys->AddComponent<CountStep>();
  SceneObject* debug = scene.CreateObject("Debugger");
  debug->AddComponent<Text>();
  debug->AddComponent<Debugger>();
  sys->AddComponent<GameManager>();
  return g;
}

}  // namespace voxelle
