#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/World.h"

namespace voxelle {

class LevelLook;

// Reads the worlds of the game's own data: data/worlds/<world>/world.json
// names the world and lists its level files in order. A bad level file is
// reported and left out (its slot stays empty, so later levels keep their
// numbers); the game goes on without it. Every file is read and checked
// here, but a level's template is assembled on first use, with a look of the
// catalogue's own (a copy of `look`) shared by all its levels.
class WorldCatalogue {
 public:
  struct Report {
    std::vector<World> worlds;
    std::vector<std::string> errors;
  };
  static Report Load(const std::filesystem::path& worldsDir, LevelLook& look);
  static Report LoadWorld(const std::filesystem::path& worldDir, LevelLook& look);
  // The folder of game data next to the program or in the source tree.
  static std::filesystem::path FindDataDir(const std::filesystem::path& programPath);

 private:
  struct Assembly;
  static Report LoadWorld(const std::filesystem::path& worldDir, const std::shared_ptr<Assembly>& assembly);
};

}  // namespace voxelle
