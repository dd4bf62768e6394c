#include "game/worldmap/WorldMapFlow.h"

#include <cctype>

#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"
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

void WorldMapFlow::_OnStart(const std::vector<std::string>&) { Apply(false); }

void WorldMapFlow::Update() {
  const UIManager* ui = UIManager::instance;
  const bool open = ui && ui->levelSelect && ui->levelSelect->activeInHierarchy() && GameManager::gameState == GameState::None;
  if (open != shown_) Apply(open);
  if (shown_) _ShowWorldName();
}

void WorldMapFlow::Apply(bool show) {
  if (show) _RebuildIfStale();
  shown_ = show;
  map.Show(show, gameCamera);
}

void WorldMapFlow::_RebuildIfStale() {
  auto worlds = WorldMapScene::CatalogueWorlds();
  if (map.root == nullptr || worlds.empty() || worlds == map.options.worlds) return;
  WorldMapScene::Options o = map.options;
  o.worlds = std::move(worlds);
  Destroy(map.root);
  map = WorldMapScene::Build(CurrentScene(), o);
  map.GiveFigures();
}

void WorldMapFlow::_ShowWorldName() {
  if (map.scroll == nullptr || map.buttons.empty()) return;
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
