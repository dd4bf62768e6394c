/*
 * Reads points and look names for LevelReader, rejecting bad values with an error on their key.
 */
#include <cmath>

#include "game/level/LevelLook.h"
#include "game/level/PieceKind.h"

namespace voxelle {

Vec3 LevelReader::Point(const Json& v, const std::string& key) const {
  if (!v.is_array() || v.size() != 3) Error(key, "must be [x, y, z]");
  float c[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number()) Error(key, "must be [x, y, z] numbers");
    const double d = v[i].get<double>();
    // Tested as a double before narrowing; NaN needs isfinite, since it compares false with any
    // bound.
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
      Error(key, "lies outside the level's space (±" + std::to_string(int(kMaxCoordinate)) + ")");
    c[i] = float(d);
  }
  return {c[0], c[1], c[2]};
}

std::string LevelReader::Look(const std::string& fallback) {
  std::string look = Text("look", fallback);
  // The file's own palette counts too, as `look_` may not hold it during checking.
  if (!palette_.count(look) && !look_.HasLook(look)) Error("look", "unknown look '" + look + "'");
  return look;
}

}  // namespace voxelle
