#include "game/worldmap/WorldMapScene.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/Camera.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"
#include "game/worldmap/CameraUI.h"
#include "game/worldmap/AnimationButtonLevel.h"
#include "game/worldmap/CreateLevelButton.h"
#include "game/worldmap/LevelButton.h"
#include "game/worldmap/LevelRecordMark.h"
#include "game/catalogue/LevelManager.h"
#include "game/save/records/level_data.h"
#include "game/worldmap/NumberFigures.h"
#include "game/worldmap/Scrollview3D.h"

namespace voxelle {

namespace {

std::shared_ptr<RenderMesh> ButtonMesh(Rgba colour) {
  VoxelGrid grid(1, 1, 1);
  grid.Set(0, 0, 0, colour);
  VoxelMesher::Options o;
  o.pivot = {0.5f, 0.5f, 0.5f};
  o.occlusionStrength = 0;
  return VoxelMesher::Build(grid, o);
}

// Each world's blocks in its own ground colour: meadow, neon night, desert.
Rgba WorldColour(std::size_t world) {
  static constexpr Rgba kColours[] = {Rgba::FromHex(0x7CC36B), Rgba::FromHex(0x8A6CF0), Rgba::FromHex(0xE8B25A)};
  return kColours[world % 3];
}

// A padlock for the face of a locked button: a gold body with a dark
// keyhole under a silver shackle.
std::shared_ptr<RenderMesh> LockMesh() {
  static std::shared_ptr<RenderMesh> mesh = [] {
    const Rgba body = Rgba::FromHex(0xF0C040), metal = Rgba::FromHex(0xD8DEE8), dark = Rgba::FromHex(0x2A2D36);
    VoxelGrid g(7, 8, 1);
    g.Fill(0, 0, 0, 6, 3, 0, body);
    g.Fill(3, 1, 0, 3, 2, 0, dark);
    g.Fill(1, 4, 0, 1, 6, 0, metal);
    g.Fill(5, 4, 0, 5, 6, 0, metal);
    g.Fill(2, 7, 0, 4, 7, 0, metal);
    VoxelMesher::Options o;
    o.voxelSize = 0.09f;
    o.pivot = {0.5f, 0.5f, 0.5f};
    return VoxelMesher::Build(g, o);
  }();
  return mesh;
}

}  // namespace

std::vector<WorldMapScene::WorldSize> WorldMapScene::CatalogueWorlds() {
  std::vector<WorldSize> out;
  if (LevelManager::Instance == nullptr) return out;
  for (const World& w : LevelManager::Instance->worlds) out.push_back({w.name, int(w.levels.size())});
  return out;
}

WorldMapScene WorldMapScene::Build(Scene& scene, Options options) {
  if (options.worlds.empty()) options.worlds = CatalogueWorlds();
  WorldMapScene m;
  m.options = options;
  m.material = std::make_shared<Material>(ShaderKind::Lit, "LevelButton");
  m.root = scene.CreateObject("WorldMap");
  m.root->transform().SetPositionAndRotation(options.origin, Quat::Euler(0, options.yaw, 0));

  // A little from above, so the buttons read as blocks standing in a row.
  constexpr float kPitch = 14.f;
  SceneObject* rig = m.root->CreateChild("MapRig");
  rig->transform().SetLocalPosition({0, kCameraDistance * std::sin(kPitch * 0.0174533f),
                                     -kCameraDistance * std::cos(kPitch * 0.0174533f)});
  rig->transform().SetLocalRotation(Quat::Euler(kPitch, 0, 0));
  SceneObject* camObject = rig->CreateChild("MapCamera");
  camObject->SetTag("MainCamera");
  m.camera = camObject->AddComponent<Camera>();
  m.camera->fieldOfView = 40.f;
  m.camera->backgroundColor = Rgba::FromHex(0x3A5F8F);

  SceneObject* map = m.root->CreateChild("Map");
  map->transform().SetLocalScale({kStripScale, kStripScale, kStripScale});
  SceneObject* centre = map->CreateChild("Centre");
  // Distances are measured from the buttons' own x, without the group's offset.
  centre->transform().SetLocalPosition({-kGroupOffset, 0, 0});
  m.panel = map->CreateChild("Panel");
  SceneObject* group = m.panel->CreateChild("Buttons");
  group->transform().SetLocalPosition({kGroupOffset, 0, 0});

  float x = kFirstButtonX;
  std::vector<Ref<SceneObject>> strip;
  for (std::size_t w = 0; w < options.worlds.size(); ++w) {
    const auto mesh = ButtonMesh(WorldColour(w));
    for (int i = 0; i < options.worlds[w].levels; ++i) {
      SceneObject* b = group->CreateChild(options.worlds[w].name + "." + std::to_string(i));
      b->transform().SetLocalPosition({x, 0, 0});
      b->transform().SetLocalScale({kButtonSize, kButtonSize, kButtonSize});
      SceneObject* holder = b->CreateChild("Number");
      holder->transform().SetLocalPosition({0, 0, -0.55f});
      holder->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
      b->AddComponent<MeshFilter>()->mesh = mesh;
      b->AddComponent<MeshRenderer>()->SetSharedMaterial(m.material);
      b->AddComponent<BoxCollider>();
      SceneObject* lock = b->CreateChild("Lock");
      lock->transform().SetLocalPosition({0, 0, -0.52f});
      lock->AddComponent<MeshFilter>()->mesh = LockMesh();
      lock->AddComponent<MeshRenderer>()->SetSharedMaterial(m.material);
      SceneObject* record = b->CreateChild("Record");
      // Under the block, in front: it reads with the level's number.
      record->transform().SetLocalPosition({0, -0.85f, -0.5f});
      auto* mark = record->AddComponent<LevelRecordMark>();
      mark->material = m.material;
      auto* button = b->AddComponent<LevelButton>();
      button->lockMark = lock;
      button->recordMark = mark;
      button->worldName = options.worlds[w].name;
      button->levelName = std::to_string(i);
      m.buttons.push_back(button);
      strip.emplace_back(b);
      x += kButtonSpacing;
    }
    x += kWorldGap;
  }

  m.create = group->AddComponent<CreateLevelButton>();
  // A button shows its level number + 1, so the longest world needs one figure more.
  int longest = 0;
  for (const WorldSize& w : options.worlds) longest = std::max(longest, w.levels);
  m.create->numberList = NumberFigures::Build(longest + 1, m.material);
  m.hop = group->AddComponent<AnimationButtonLevel>();
  m.hop->offset = 20.f;
  m.hop->speed = 2.f;
  m.hop->timeDelay = 0.15f;

  m.rig = rig;
  m.rigHome = rig->transform().localPosition();
  if (options.cameraDrag) camObject->AddComponent<CameraUI>();
  {
    // Last under the root: activation reaches it after the buttons, so the
    // flash it starts on opening finds its button already active.
    m.scroll = m.root->CreateChild("Scroll")->AddComponent<Scrollview3D>();
    m.scroll->dragStrip = !options.cameraDrag;
    m.scroll->panel = m.panel;
    m.scroll->bttn = std::move(strip);
    m.scroll->center = centre;
    m.scroll->rayCamera = m.camera;
    // One pixel of drag moves the strip about as far as the view shows it.
    m.scroll->speed = 60.f;
  }
  m.root->SetActive(false);
  return m;
}

void WorldMapScene::GiveFigures() const {
  if (create == nullptr) return;
  for (LevelButton* b : buttons) {
    const std::size_t n = std::size_t(std::stoi(b->levelName)) + 1;
    if (n < create->numberList.size() && create->numberList[n]) b->Init(*create->numberList[n]);
  }
  // Asking for a button makes the list collect them, so a later opening re-checks their locks.
  if (!buttons.empty()) create->GetButtonLevel(LevelData(buttons.front()->worldName, buttons.front()->levelName));
}

void WorldMapScene::Show(bool show, Camera* gameCamera) const {
  if (gameCamera) gameCamera->enabled = !show;
  // Each opening starts from the home view, wherever the last drags left the camera.
  if (show && rig) rig->transform().SetLocalPosition(rigHome);
  if (root) root->SetActive(show);
}

}  // namespace voxelle
