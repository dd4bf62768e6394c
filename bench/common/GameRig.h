#pragma once
// The game as the program assembles it (GameAssembly: game scene, services,
// interface, world map), on a bench's runtime, entering any level by name,
// so the figures are the game's.
#include <memory>
#include <string>

#include "BenchLevels.h"
#include "game/app/GameScene.h"
#include "game/app/Platform.h"

namespace voxelle {
class GameAssembly;
class Runtime;
}  // namespace voxelle

namespace voxelle::bench {

class GameRig {
 public:
  struct Options {
    bool interface = true;  // the panels and the world map, as the windowed game has them
    Platform platform;  // a window's (WindowPlatform), or nothing: headless
  };
  // Builds everything; the scene starts on the next frame.
  GameRig(Runtime& runtime, std::vector<World> worlds, Options options);
  ~GameRig();
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  // Clears the level in play, clones `name` ("w1.3") and starts it, as the
  // game does when a level button is pressed. False when there is no such level.
  static bool Enter(const std::string& name);
  // The cube is still and the level is waiting for the next roll.
  bool ReadyForInput() const;

  GameScene game;

 private:
  Runtime& runtime_;
  std::unique_ptr<GameAssembly> assembly_;
};

}  // namespace voxelle::bench
