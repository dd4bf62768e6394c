#pragma once
// A game around one straight path of checkpoints, with the hint counter.
#include <algorithm>
#include <memory>
#include <vector>

#include "../game/TinyWorld.h"
#include "game/hints/Checkpoint.h"
#include "game/hints/CheckpointLook.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/hints/HintSystem.h"
#include "game/hints/InstallHints.h"

namespace voxelle::testing {

// The cube starts at z = 0; checkpoint i (1 = nearest the start) stands at
// z = i, numbered in path order as the level files number them.
inline std::shared_ptr<Template> PathLevel(int checkpoints) {
  LevelBuilder b;
  b.Floor(0, 0, 0, checkpoints + 2);
  b.PlayerPoint(0, 0);
  for (int i = 1; i <= checkpoints; ++i) {
    SceneObject* c = b.Volume(0, 1, float(i), {0.6f, 0.6f, 0.6f}, GameKey::CHECKPOINT_TAG);
    c->AddComponent<Checkpoint>()->orderID = i;
    CheckpointLook::Dress(*c);
  }
  return b.Build();
}

struct HintWorld {
  TinyWorld w;
  HintSystem* hints = nullptr;

  Text* counter = nullptr;
  Button* button = nullptr;

  // With `counter`, an in-game interface holding the hint button and counter.
  explicit HintWorld(int checkpoints = 4, int points = 10, bool withCounter = false)
      : w(TinyWorld::Parts{false}, {PathLevel(checkpoints)}) {
    if (withCounter) AddInterface();
    hints = w.app.scene().Find("Game")->AddComponent<HintSystem>();
    w.app.Step();
    DataManager::instance->SetHintPoint(points);
    Start();
  }
  void AddInterface() {
    Scene& s = w.app.scene();
    SceneObject* inGame = s.CreateObject("InGame");
    SceneObject* b = s.CreateObject("Hint", inGame);
    button = b->AddComponent<Button>();
    counter = AddHintCounter(*b);
    inGame->SetActive(false);
    s.CreateObject("UI")->AddComponent<UIManager>()->inGame = inGame;
  }
  void Start() {
    LevelManager::Instance->nextLevel = LevelData("w1", "0");
    w.game->StartGame();
    w.app.Step();
  }
  // The running level's checkpoints, nearest the start first.
  std::vector<Checkpoint*> Path() {
    auto all = w.app.scene().FindObjectsOfType<Checkpoint>();
    std::sort(all.begin(), all.end(), [](Checkpoint* a, Checkpoint* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    return all;
  }
  // The one numbered `id` in the hint order.
  Checkpoint* Numbered(int id) {
    for (Checkpoint* c : Path())
      if (c->orderID == id) return c;
    return nullptr;
  }
  std::vector<int> Shown() {
    std::vector<int> ids;
    for (Checkpoint* c : Path())
      if (c->IsShown()) ids.push_back(c->orderID);
    return ids;
  }
  static int Points() { return DataManager::instance->GetHintPoint(); }
  // The cube's collider enters the checkpoint, as the physics step reports it.
  void Reach(int id) { Numbered(id)->OnTriggerEnter(*w.cube->GetComponent<BoxCollider>()); }
};

}  // namespace voxelle::testing
