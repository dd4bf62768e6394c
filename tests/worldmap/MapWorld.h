/*
 * Sets the map up in the order its tests rely on: the scene is built, the save's init delegate is
 * raised, the map is shown with the game's camera, and one frame is stepped. A test then queues
 * input on the script, lets Play run it, and reads starts and started, which the handler on the
 * static start delegate fills.
 */
#pragma once
// A small game with the world map built, its save loaded and the map shown.
#include <unistd.h>

#include "../game/TinyWorld.h"
#include "engine/input/Input.h"
#include "game/worldmap/AnimationButtonLevel.h"
#include "game/worldmap/CreateLevelButton.h"
#include "game/worldmap/LevelButton.h"
#include "game/worldmap/Scrollview3D.h"
#include "game/worldmap/WorldMapScene.h"

namespace voxelle::testing {

struct MapWorld {
  static std::shared_ptr<Template> Level() {
    return FixtureLevel("game/levels/square.json");
  }
  static WorldMapScene::Options Small(bool cameraDrag = false) {
    WorldMapScene::Options o;
    o.worlds = {{"w1", 3}, {"w2", 2}};
    o.cameraDrag = cameraDrag;
    return o;
  }

  TinyWorld w{{Level(), Level()}};
  WorldMapScene map;
  int starts = 0;
  std::vector<std::string> started;

  explicit MapWorld(WorldMapScene::Options o = Small(), bool debugAll = false) {
    w.swarm->debugTest = debugAll;
    map = WorldMapScene::Build(w.app.scene(), o);
    DataManager::initDelegate.Raise();  // as the save store does at launch
    map.Show(true, w.camera);
    w.app.Step();
    // Subscribed last, so a start raised during the set-up is not counted. The delegate is static
    // and the handler captures this, so the destructor has to take it off again.
    GameManager::startGameDelegate += onStart;
  }
  ~MapWorld() { GameManager::startGameDelegate -= onStart; }

  GameManager::EventDelegate::Handler onStart{[this](const std::vector<std::string>&) {
    ++starts;
    if (auto lp = DataManager::instance->GetLevelPlaying()) started.push_back(lp->worldName + "." + lp->levelName);
  }};

  LevelButton& Button(std::size_t i) { return *map.buttons[i]; }
  Vec2 ScreenOf(std::size_t i) {
    const Vec3 p = map.camera->WorldToScreenPoint(Button(i).transform().position());
    return {p.x, p.y};
  }
  void Play() { w.app.RunFrames(w.script.framesLeft() + 1); }
  float StripX() const { return map.panel->transform().localPosition().x; }
};

}  // namespace voxelle::testing
