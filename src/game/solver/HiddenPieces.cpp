#include "game/solver/HiddenPieces.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <set>

#include "engine/files/FileSystem.h"
#include "game/level/LevelFile.h"

namespace voxelle {

namespace {

using Json = nlohmann::json;
using Cell = std::array<double, 3>;

// The kinds a player must be able to see to play the level.
const std::set<std::string> kMustShow = {"switch", "key", "coin", "exit"};

bool ReadCell(const Json& piece, const char* key, Cell& cell) {
  if (!piece.contains(key)) return false;
  const Json& v = piece[key];
  if (!v.is_array() || v.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number()) return false;
    cell[i] = v[i].get<double>();
  }
  return true;
}

// A block fills whole cells from `at` to `to`; a piece is inside when its
// centre is, with room for the odd fractional placement.
bool Inside(const Cell& c, const Cell& from, const Cell& to) {
  for (std::size_t i = 0; i < 3; ++i)
    if (c[i] < from[i] - 0.49 || c[i] > to[i] + 0.49) return false;
  return true;
}

std::string Format(const Cell& c) {
  auto one = [](double d) {
    if (d == std::floor(d)) return std::to_string(long(d));
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
  };
  return "[" + one(c[0]) + ", " + one(c[1]) + ", " + one(c[2]) + "]";
}

}  // namespace

std::vector<std::string> HiddenPieces::In(const std::filesystem::path& levelFile) {
  std::vector<std::string> found;
  std::string error;
  const auto text = ReadFileBounded(levelFile, LevelFile::kMaxBytes, &error);
  if (!text) return {levelFile.string() + ": " + error};
  const Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("pieces") || !doc["pieces"].is_array()) return found;
  const Json& pieces = doc["pieces"];
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Json& p = pieces[i];
    if (!p.is_object() || !p.contains("kind") || !p["kind"].is_string()) continue;
    const std::string kind = p["kind"].get<std::string>();
    Cell at;
    if (!kMustShow.count(kind) || !ReadCell(p, "at", at)) continue;
    for (std::size_t b = 0; b < pieces.size(); ++b) {
      const Json& block = pieces[b];
      if (!block.is_object() || block.value("kind", "") != "block") continue;
      Cell from, to;
      if (!ReadCell(block, "at", from)) continue;
      if (!ReadCell(block, "to", to)) to = from;
      if (!Inside(at, from, to)) continue;
      found.push_back(levelFile.string() + ": pieces[" + std::to_string(i) + "]: the " + kind + " at " + Format(at) +
                      " is inside the block of pieces[" + std::to_string(b) + "], so it cannot be seen");
      break;
    }
  }
  return found;
}

}  // namespace voxelle
