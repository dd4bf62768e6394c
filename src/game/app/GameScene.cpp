#include "game/app/GameScene.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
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
#include "game/level/LevelLook.h"
#include "game/ui/MenuDiorama.h"
#include "game/player/CountStep.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerCube.h"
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

  g.player = PlayerCube::Build(scene, *g.look);
  g.control = g.player->GetComponent<PlayerControl>();
  g.rig = CameraRig::Install(scene, g.player);
  g.camera = g.rig.camera;
  BuildBackdrop(scene);
  // Where nothing is drawn (a solver, a headless run) the camera carries no
  // menu scene: its every piece would be marked moved each time the camera is.
  if (!Runtime::HasCurrent() || Runtime::Current().seen()) MenuDiorama::Install(*g.camera, *g.look);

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
  ShopPanels::Install(*sys, options.gameData.empty() ? WorldCatalogue::FindDataDir({}) : options.gameData,
                      options.characters);
  sys->AddComponent<CountStep>();
  SceneObject* debug = scene.CreateObject("Debugger");
  debug->AddComponent<Text>();
  debug->AddComponent<Debugger>();
  sys->AddComponent<GameManager>();
  return g;
}

}  // namespace voxelle
