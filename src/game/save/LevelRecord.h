#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace voxelle {

// The best a player did in one level, kept in the save so the world map can
// show it: written at each win, only ever improved.
struct LevelRecord {
  int moves = 0;      // fewest rolls of a win
  int coins = 0;      // most coins taken in one win
  int coinTotal = 0;  // coins the level holds
  int par = 0;        // rolls of the level's shortest win; 0: unknown

  bool OnPar() const { return par > 0 && moves > 0 && moves <= par; }
  // This record after another win: fewest moves, most coins; the level's own
  // figures (its coins, its par) from the newer win, as the level may change.
  LevelRecord With(const LevelRecord& win) const;

  // One entry of the save's record list: "w1.3 12 2 3 8" (level, moves,
  // coins, coins in the level, par).
  std::string Entry(const std::string& level) const;
  // Null for anything that is not such an entry; figures out of range are refused.
  static std::optional<std::pair<std::string, LevelRecord>> FromEntry(std::string_view entry);

  bool operator==(const LevelRecord&) const = default;
};

}  // namespace voxelle
