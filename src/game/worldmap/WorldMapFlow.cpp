/*
 * Compares, each frame, whether the map should be up with whether it is, and calls Apply only when
 * the two differ. Apply does the costly work of an opening: it rebuilds a stale map, switches
 * cameras, places the arrow and prepares templates. While the map is up, Update refreshes the
 * world's name, the sky and the arrow's bob. The start event also goes through Apply, so the map
 * is hidden at once and not at the next Update.
 */
#include "game/worldmap/WorldMapFlow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/WorldLighting.h"
#include "game/save/DataManager.h"
#include "engine/widgets/Text.h"
#include "game/core/GameManager.h"
#include "game/worldmap/LevelButton.h"
#include "game/worldmap/Scrollview3D.h"
#include "game/ui/UIManager.h"

namespace voxelle {

WorldMapFlow* WorldMapFlow::Install(Scene& scene) {
  auto* flow = scene.CreateObject("WorldMapFlow")->AddComponent<WorldMapFlow>();
  flow->gameCamera = Camera::main();  // before the map adds its own camera
  flow->map = WorldMapScene::Build(scene);
  return flow;
}

std::string WorldMapFlow::WorldTitle(const std::string& worldName) {
  // A lone "w" is too short to have a number and is returned unchanged, as is "w1a", which fails
  // the digit test below.
  if (worldName.size() < 2 || worldName[0] != 'w') return worldName;
  for (std::size_t i = 1; i < worldName.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(worldName[i]))) return worldName;
  return "World " + worldName.substr(1);
}

void WorldMapFlow::Awake() {
  GameManager::startGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &WorldMapFlow::_OnStart);
}

void WorldMapFlow::OnDestroy() {
  GameManager::startGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &WorldMapFlow::_OnStart);
}

// The next Update keeps the map hidden as long as gameState has left None or the level screen is
// down.
void WorldMapFlow::_OnStart(const std::vector<std::string>&) { Apply(false); }

void WorldMapFlow::Update() {
  const UIManager* ui = UIManager::instance;
  const bool open = ui && ui->levelSelect && ui->levelSelect->activeInHierarchy() && GameManager::gameState == GameState::None;
  if (open != shown_) Apply(open);
  if (!shown_) return;
  // Runs before _PaintSky, which looks up the sky by the currentWorld_ set here.
  _ShowWorldName();
  _PaintSky();
  if (marker_) {
    const Vec3 p = marker_->transform().localPosition();
    // Only y is rewritten, swinging between 0.93 and 1.17 about once every 1.6 seconds.
    marker_->transform().SetLocalPosition({p.x, 1.05f + 0.12f * std::sin(float(GameTime().time) * 4.f), p.z});
  }
}

// Uses the first world that has the current name and a lighting template. If there is none, the
// camera keeps the colour it had.
void WorldMapFlow::_PaintSky() {
  if (map.camera == nullptr || LevelManager::Instance == nullptr) return;
  for (const World& w : LevelManager::Instance->worlds) {
    if (w.name != currentWorld_ || !w.lightWorld) continue;
    if (const auto* light = w.lightWorld->root().GetComponent<WorldLighting>()) {
      // The world's own sky, deep enough for the gold title and white help to read on it.
      // A night sky is too dark to tell: its horizon colour stands in.
      const Rgba top = light->skyTop, low = light->skyBottom;
      // A top colour of (0.05, 0.05, 0.12) sums to 0.22 and counts as night.
      const bool night = top.r + top.g + top.b < 0.3f;
      const Rgba sky = night ? low * 0.7f : top * 0.7f;
      map.camera->backgroundColor = Rgba(sky.r, sky.g, sky.b, 1);
    }
    return;
  }
}

LevelButton* WorldMapFlow::NextToPlay(const std::vector<LevelButton*>& buttons) {
  const DataManager* data = DataManager::instance;
  const auto playing = data ? data->GetLevelPlaying() : std::nullopt;
  if (!playing) return nullptr;
  // Both names must match, because level names start again from 0 in each world.
  auto at = std::find_if(buttons.begin(), buttons.end(), [&](const LevelButton* b) {
    return b->worldName == playing->worldName && b->levelName == playing->levelName;
  });
  if (at == buttons.end()) return nullptr;
  // Won and left for the menu, the level in progress is behind the player:
  // the way on is the first open level after it not won yet.
  for (auto it = at; it != buttons.end(); ++it) {
    // The search begins at the level in progress itself, so an open level with no record is
    // returned at once. With 3 in progress, 3 and 4 won and 5 open, it returns 5. If nothing
    // qualifies, the level in progress is the answer.
    const std::string name = (*it)->worldName + "." + (*it)->levelName;
    if (data->CheckUnlockLevel(name) && !data->GetLevelRecord(name)) return *it;
  }
  return *at;
}

void WorldMapFlow::_MarkCurrentLevel() {
  if (marker_) Destroy(marker_.get());
  marker_ = nullptr;
  LevelButton* b = NextToPlay(map.buttons);
  if (b == nullptr) return;
  // As a child of the button, the arrow moves with the strip and is hidden with the map.
  SceneObject* m = b->gameObject().CreateChild("CurrentLevel");
  m->transform().SetLocalPosition({0, 1.05f, -0.2f});
  m->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  m->AddComponent<MeshFilter>()->mesh = CurrentLevelArrow();
  m->AddComponent<MeshRenderer>()->SetSharedMaterial(map.material);
  marker_ = m;
}

std::shared_ptr<RenderMesh> WorldMapFlow::CurrentLevelArrow() {
  // Built on the first call and then shared by every caller, so the mesh must not be changed in
  // place.
  static std::shared_ptr<RenderMesh> mesh = [] {
    const Rgba gold = Rgba::FromHex(0xFFD54A), light = Rgba::FromHex(0xFFF0A8);
    VoxelGrid g(5, 5, 1);
    // Rows run upward from y = 0: a tip one voxel wide, then rows of 3 and 5, then a shaft of 3,
    // which makes an arrow pointing down.
    g.Fill(1, 3, 0, 3, 4, 0, gold);
    g.Fill(0, 2, 0, 4, 2, 0, gold);
    g.Fill(1, 1, 0, 3, 1, 0, gold);
    g.Set(2, 0, 0, gold);
    // Set after the fills, as it replaces a gold voxel of the shaft.
    g.Set(2, 3, 0, light);
    VoxelMesher::Options o;
    o.voxelSize = 0.2f;
    // The pivot is at the bottom, so the arrow's position is that of its tip.
    o.pivot = {0.5f, 0.f, 0.5f};
    return VoxelMesher::Build(g, o);
  }();
  return mesh;
}

// The rebuild must come first: it replaces the map and its buttons, and the later steps show that
// map and attach the arrow to one of those buttons.
void WorldMapFlow::Apply(bool show) {
  if (show) _RebuildIfStale();
  shown_ = show;
  map.Show(show, gameCamera);
  if (show) _MarkCurrentLevel();
  if (show) _PrepareOpenLevels();
}

void WorldMapFlow::_PrepareOpenLevels() {
  LevelManager* levels = LevelManager::Instance;
  const LevelButton* next = NextToPlay(map.buttons);
  if (levels == nullptr || next == nullptr) return;
  // The marked level first: the one most likely picked; then the open
  // levels either side of it. The rest wait for their button to be pressed
  // (the fade gives the worker time): every open level held while the
  // player browses is memory and work a phone spends for nothing.
  const auto at = std::size_t(std::find(map.buttons.begin(), map.buttons.end(), next) - map.buttons.begin());
  levels->PrepareAhead(LevelData(next->worldName, next->levelName));
  // For the first button at − 1 wraps round to the largest size_t, which the bounds test rejects.
  // Neighbours follow map order, so the one after a world's last level is the next world's first.
  for (const std::size_t i : {at + 1, at - 1})
    if (i < map.buttons.size() && map.buttons[i]->UnLock())
      levels->PrepareAhead(LevelData(map.buttons[i]->worldName, map.buttons[i]->levelName));
}

void WorldMapFlow::_RebuildIfStale() {
  auto worlds = WorldMapScene::CatalogueWorlds();
  // Names, level counts and order are all compared, so one world going from 10 levels to 11 is
  // enough to rebuild. An empty catalogue leaves the present map standing.
  if (map.root == nullptr || worlds.empty() || worlds == map.options.worlds) return;
  // Copied before the map is replaced, to carry its origin, yaw and drag mode over to the new one.
  WorldMapScene::Options o = map.options;
  o.worlds = std::move(worlds);
  Destroy(map.root);
  map = WorldMapScene::Build(CurrentScene(), o);
  map.GiveFigures();
}

void WorldMapFlow::_ShowWorldName() {
  if (map.scroll == nullptr || map.buttons.empty()) return;
  // The scroll's list and map.buttons are filled in the same loop, so one index serves both. A
  // negative index would become huge here and fail the bounds test.
  const std::size_t i = std::size_t(map.scroll->characterID);
  if (i >= map.buttons.size()) return;
  const std::string& world = map.buttons[i]->worldName;
  if (world == currentWorld_) return;
  currentWorld_ = world;
  const UIManager* ui = UIManager::instance;
  if (ui == nullptr || ui->levelSelect == nullptr) return;
  if (Transform* t = ui->levelSelect->transform().Find("WorldName"))
    if (auto* text = t->gameObject().GetComponent<Text>()) text->text = WorldTitle(world);
}

}  // namespace voxelle
