#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace voxelle {

// Finds the pieces a player has to see but cannot: a piece whose kind must
// be seen (a switch, key, coin or exit) with its cell inside a piece whose
// kind hides what it holds (a block), as the piece-kind registry says. Reads
// the level file as the game reads it, so each finding names the file and
// the piece's place in it. A file the game refuses has no findings here.
class HiddenPieces {
 public:
  // "data/worlds/w1/8.json: pieces[16]: the switch at [0, 0, 2] is inside the block of pieces[0]"
  static std::vector<std::string> In(const std::filesystem::path& levelFile);
};

}  // namespace voxelle
