/*
 * Merges a level's win into its best result and converts records to and from the one-line text
 * kept in the save. FromEntry splits with Words and checks each number with Figure, refusing the
 * entire entry on the first fault.
 */
#include "game/save/LevelRecord.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace voxelle {

namespace {
// More than any level's rolls or coins; keeps a damaged entry from reading as a record.
constexpr int kLargest = 99999;

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    // The last word has no space after it: find gives npos, and min cuts that to the end of the
    // text.
    const std::size_t end = std::min(s.find(' ', i), s.size());
    out.push_back(s.substr(i, end - i));
    i = end;
  }
  return out;
}

std::optional<int> Figure(std::string_view word) {
  int n = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  // from_chars stops at the first character that isn't a digit, so "12x" is caught by the end
  // check.
  if (ec != std::errc{} || end != word.data() + word.size() || n < 0 || n > kLargest) return std::nullopt;
  return n;
}
}  // namespace

LevelRecord LevelRecord::With(const LevelRecord& win) const {
  LevelRecord out = win;
  // A count of 0 means no known win, so it never beats a real one.
  if (moves > 0 && (win.moves <= 0 || moves < win.moves)) out.moves = moves;
  // The best is capped by the level's newer total: 5 coins before and 2 of 3 now give 3.
  out.coins = std::min(std::max(coins, win.coins), std::max(win.coinTotal, win.coins));
  return out;
}

std::string LevelRecord::Entry(const std::string& level) const {
  return level + " " + std::to_string(moves) + " " + std::to_string(coins) + " " + std::to_string(coinTotal) + " " +
         std::to_string(par);
}

std::optional<std::pair<std::string, LevelRecord>> LevelRecord::FromEntry(std::string_view entry) {
  const auto words = Words(entry);
  if (words.size() != 5) return std::nullopt;
  int figures[4];
  for (int i = 0; i < 4; ++i) {
    const auto n = Figure(words[std::size_t(i) + 1]);
    if (!n) return std::nullopt;
    figures[i] = *n;
  }
  LevelRecord r{figures[0], figures[1], figures[2], figures[3]};
  if (r.coins > r.coinTotal) return std::nullopt;
  return std::pair{std::string(words[0]), r};
}

}  // namespace voxelle
