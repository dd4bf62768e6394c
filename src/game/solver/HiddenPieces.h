#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace voxelle {

// Finds the pieces a player has to see but cannot: a switch, key, coin or
// exit whose cell lies inside a block is drawn over by it. Reads the level
// file itself, so each finding names the file and the piece's place in it.
class HiddenPieces {
 public:
  // "data/worlds/w1/8.json: pieces[16]: the switch at [0, 0, 2] is inside the block of pieces[0]"
  static std::vector<std::string> In(const std::filesystem::path& levelFile);
};

}  // namespace voxelle
