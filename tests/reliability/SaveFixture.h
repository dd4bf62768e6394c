#pragma once
// Helpers for the save tests: a data directory per case, the progress read
// straight from the save file, and a next launch of the game on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../game/TinyWorld.h"
#include "game/save/records/game_data.h"

namespace voxelle::testing {

namespace fs = std::filesystem;

// The part of the progress a player would miss.
struct Progress {
  std::vector<std::string> levels, characters;
  int coins = 0;
  friend bool operator==(const Progress&, const Progress&) = default;
};

inline std::string Describe(const Progress& p) {
  std::string s = "coins " + std::to_string(p.coins) + ", levels";
  for (const auto& l : p.levels) s += " " + l;
  s += ", characters";
  for (const auto& c : p.characters) s += " " + c;
  return s;
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The progress in the save file, or nothing when there is no readable one.
inline std::optional<Progress> ProgressInFile(const fs::path& dir) {
  if (!fs::exists(dir / "DataGame")) return std::nullopt;
  auto g = GameData::Decode(ReadBytes(dir / "DataGame"));
  if (!g || !g->data) return std::nullopt;
  Progress p;
  if (const auto* v = g->data->Find("levelunlock"); v && std::holds_alternative<TextList>(*v))
    p.levels = std::get<TextList>(*v).items();
  if (const auto* v = g->data->Find("CharacterUnlock"); v && std::holds_alternative<TextList>(*v))
    p.characters = std::get<TextList>(*v).items();
  if (const auto* v = g->data->Find("Coin"); v && std::holds_alternative<std::int32_t>(*v)) p.coins = std::get<std::int32_t>(*v);
  return p;
}

inline bool Includes(const std::vector<std::string>& all, const std::vector<std::string>& some) {
  return std::all_of(some.begin(), some.end(),
                     [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); });
}

// A directory of its own for one case, under the system temporary folder.
inline fs::path CaseDir(const std::string& what) {
  static int n = 0;
  const fs::path d = fs::temp_directory_path() /
                     ("voxelle-rel-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

inline void CopyDir(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

inline std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Two floor cells and an exit: enough of a level for the game to start.
inline std::shared_ptr<Template> SmallLevel() { return FixtureLevel("game/levels/walk.json"); }

}  // namespace voxelle::testing
