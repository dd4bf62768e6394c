#include "game/solver/HiddenPieces.h"

#include <cmath>

#include "game/level/LevelDesign.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/level/PieceKind.h"

namespace voxelle {

namespace {

// A piece is inside a box of cells when its centre is, with room for the
// odd fractional placement.
bool Inside(Vec3 c, Vec3 from, Vec3 to) {
  constexpr float kRoom = 0.49f;
  return c.x >= from.x - kRoom && c.x <= to.x + kRoom && c.y >= from.y - kRoom && c.y <= to.y + kRoom &&
         c.z >= from.z - kRoom && c.z <= to.z + kRoom;
}

std::string Format(Vec3 c) {
  auto one = [](float f) {
    const double d = f;
    if (d == std::floor(d)) return std::to_string(static_cast<long>(d));
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
  };
  return "[" + one(c.x) + ", " + one(c.y) + ", " + one(c.z) + "]";
}

}  // namespace

std::vector<std::string> HiddenPieces::In(const std::filesystem::path& levelFile) {
  const LevelLook look;
  const LevelFile::Checked checked = LevelFile::Check(levelFile, look);
  if (!checked) return {};  // the file's own fault is reported where it is read
  const auto& pieces = checked.design->pieces;
  std::vector<std::string> found;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const PieceDesign& p = pieces[i];
    if (p.kind->sight != PieceSight::MustBeSeen) continue;
    for (std::size_t b = 0; b < pieces.size(); ++b) {
      const PieceDesign& cover = pieces[b];
      if (cover.kind->sight != PieceSight::Hides || !Inside(p.at, cover.at, cover.to)) continue;
      found.push_back(levelFile.string() + ": pieces[" + std::to_string(i) + "]: the " + std::string(p.kind->name) +
                      " at " + Format(p.at) + " is inside the " + std::string(cover.kind->name) + " of pieces[" +
                      std::to_string(b) + "], so it cannot be seen");
      break;
    }
  }
  return found;
}

}  // namespace voxelle
