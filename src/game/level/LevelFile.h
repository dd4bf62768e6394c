#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace voxelle {

class Template;
class LevelLook;
struct LevelDesign;

// Reads a level file (readable JSON written by level designers, see
// docs/level-format.md) into a level template the game clones when the
// level starts. A bad file gives an error naming the file, the place in it
// and what is wrong; it never crashes.
class LevelFile {
 public:
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxPieces = 20000;
  // Cells a level builds, a fill counting each cell of its box. Every cell
  // is a scene object with a collider and a mesh (under 1 KB assembled);
  // the shipped levels use at most 400. The largest level the bound lets
  // through builds in about 0.1 s and 15 MB (bench/game/level_bounds_bench),
  // where one unbounded 1025 x 1025 floor took 13.6 s and 2.25 GB.
  static constexpr long long kMaxCells = 20000;

  struct Result {
    std::shared_ptr<Template> level;  // null on error
    std::string error;                // "file: place: what"
    explicit operator bool() const { return level != nullptr; }
  };

  static Result Load(const std::filesystem::path& path, LevelLook& look);
  static Result Parse(std::string_view text, std::string_view sourceName, LevelLook& look);

  // A file read and checked whole but not assembled yet: `assemble` builds
  // its template (with the pictures of `look`) whenever it is wanted, from
  // `design`, the pieces as the file gives them.
  struct Checked {
    std::function<std::shared_ptr<Template>(LevelLook& look)> assemble;  // empty on error
    std::shared_ptr<const LevelDesign> design;                           // null on error
    std::string error;
    explicit operator bool() const { return bool(assemble); }
  };
  static Checked Check(const std::filesystem::path& path, const LevelLook& look);
  static Checked CheckText(std::string_view text, std::string_view sourceName, const LevelLook& look);
};

}  // namespace voxelle
