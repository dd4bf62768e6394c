#pragma once
// The game for a test, as the program assembles it (GameAssembly): the
// shipped worlds or the test's own, without the outside services unless asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Template.h"
#include "game/app/GameAssembly.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

namespace voxelle::testing {

// The worlds of the game's data, read as the game reads them.
inline std::vector<World> ShippedWorlds() {
  LevelLook look;
  return WorldCatalogue::Load(std::filesystem::path(VOXELLE_GAME_DATA_DIR) / "worlds", look).worlds;
}

// The tests' own level files (paths under tests/), read as the game reads
// levels; a file the game refuses fails the test and is left out.
inline std::vector<std::shared_ptr<Template>> FixtureLevels(const std::vector<std::string>& files) {
  LevelLook look;
  std::vector<std::shared_ptr<Template>> levels;
  for (const auto& file : files) {
    auto level = LevelFile::Load(std::filesystem::path(VOXELLE_TEST_DATA_DIR) / file, look);
    if (level) levels.push_back(level.level);
    else ADD_FAILURE() << level.error;
  }
  return levels;
}

// One of them; a refused file gives an empty level (and fails the test).
inline std::shared_ptr<Template> FixtureLevel(const std::string& file) {
  auto levels = FixtureLevels({file});
  return levels.empty() ? std::make_shared<Template>(file) : levels.front();
}

struct GameParts {
  bool interface = true;  // the screens and the world map
  bool services = false;  // adverts, analytics, sharing, audio, weather
  bool packageMode = false;
};

inline GameAssembly::Options GameOptions(std::vector<World> worlds, GameParts parts = {}) {
  GameAssembly::Options o;
  o.worlds = std::move(worlds);
  o.gameData = VOXELLE_GAME_DATA_DIR;
  o.interface = parts.interface;
  o.services = parts.services;
  o.packageMode = parts.packageMode;
  return o;
}

}  // namespace voxelle::testing
