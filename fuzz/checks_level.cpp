#include "FuzzChecks.h"

#include <string_view>

#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

namespace voxelle::fuzz {

std::string CheckLevelFile(Input bytes) {
  LevelLook look;
  const auto result = LevelFile::Parse(Text(bytes), "fuzz.json", look);
  if (!result && result.error.rfind("fuzz.json: ", 0) != 0) return "an error that does not name the file: " + result.error;
  if (result && !result.error.empty()) return "a level built with an error: " + result.error;
  return {};
}

}  // namespace voxelle::fuzz
