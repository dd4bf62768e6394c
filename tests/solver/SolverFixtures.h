/*
 * Loads a level by file name from the solver test data, recording a test failure if that goes
 * wrong; calls share one look.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

namespace voxelle::testing {

inline std::shared_ptr<Template> SolverLevel(const std::string& name) {
  static LevelLook look;
  auto level = LevelFile::Load(std::filesystem::path(VOXELLE_TEST_DATA_DIR) / "solver" / "levels" / name, look);
  if (!level) ADD_FAILURE() << level.error;
  return level.level;
}

}  // namespace voxelle::testing
