#pragma once
// A game around one straight path of checkpoints, with the hint counter.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../game/TinyWorld.h"
#include "game/hints/Checkpoint.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/hints/HintSystem.h"
#include "support/TestGame.h"

namespace voxelle::testing {

// The game around one level file of the path: the cube starts at z = 0,
// `checkpoints` checkpoints (0, 2, 3 or 4) stand at z = 1, 2, …, the exit
// beyond them. With `withInterface` the game's screens are there too, the
// in-game hint button and its counter among them.
struct HintWorld {
  TinyWorld w;
  HintSystem* hints = nullptr;

  Text* counter = nullptr;
  Button* button = nullptr;

  explicit HintWorld(int checkpoints = 4, int points = 10, bool withInterface = false)
      : w(FixtureLevels({"hints/levels/path-" + std::to_string(checkpoints) + ".json"}),
          GameOptions({}, {withInterface})) {
    hints = HintSystem::Instance();
    if (withInterface) {
      // On the in-game panel, hidden until a level shows it.
      Transform* b = UIManager::instance->inGame->transform().Find("ButtonShowHint");
      Transform* t = b ? b->Find("TextRemainingHint") : nullptr;
      if (b) button = b->gameObject().GetComponent<Button>();
      if (t) counter = t->gameObject().GetComponent<Text>();
    }
    DataManager::instance->SetHintPoint(points);
    Start();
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
