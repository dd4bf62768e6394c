#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/JsonReader.h"
#include "engine/math/Vec3.h"
#include "game/level/LevelDesign.h"

namespace voxelle {

class LevelLook;
class RenderMesh;
class SceneObject;

// An object of a level file (the level, one of its pieces) as it is read:
// the JSON reader, the level's space for points and the looks it may name.
class LevelReader : public JsonReader {
 public:
  static constexpr float kMaxCoordinate = 512.f;
  LevelReader(const Json& json, std::string place, const LevelLook& look,
              const std::map<std::string, Rgba, std::less<>>& palette)
      : JsonReader(json, std::move(place)), look_(look), palette_(palette) {}

  Vec3 Point(const char* key) { return Point(At(key), key); }
  Vec3 Point(const Json& v, const std::string& key) const;
  // A look named by the level's palette or built in; `fallback` when the piece names none.
  std::string Look(const std::string& fallback);

 private:
  const LevelLook& look_;
  const std::map<std::string, Rgba, std::less<>>& palette_;
};

// What a piece is built with: the level's pictures and its root, and the
// shared ways of making a drawn, a solid or a felt cell.
class PieceBuilder {
 public:
  virtual ~PieceBuilder() = default;
  virtual LevelLook& look() = 0;
  virtual SceneObject& root() = 0;
  // `measured`: part of the box the camera frames.
  virtual SceneObject* Visible(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic,
                               bool measured = true) = 0;
  virtual SceneObject* Solid(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic) = 0;
  virtual SceneObject* Volume(const std::string& name, Vec3 at, Vec3 size, const char* tag) = 0;
  // The piece the level names `name` (built before the pieces that need it).
  virtual SceneObject* Named(const std::string& name) = 0;
  // A decoration: framed only when near the playfield.
  virtual void Decoration(Vec3 at) = 0;
  // A water cell: felt on its own, drawn with the level's one water sheet.
  virtual void Water(Vec3 at) = 0;
  // 1 for the first checkpoint built, then 2, …
  virtual int NextCheckpoint() = 0;
};

// How a piece stands to the player's eye, for the level check: a piece the
// player must see to play (a switch, a coin) must not lie inside one that
// hides what is inside it (a block).
enum class PieceSight { Plain, MustBeSeen, Hides };

// A kind of level piece: its name in the file, how its settings are read,
// how it is built and how it is seen. Every kind is one row of PieceKind::All().
struct PieceKind {
  std::string_view name;
  std::function<void(LevelReader&, PieceDesign&)> read;
  PieceSight sight = PieceSight::Plain;

  // A row from a reader that returns the kind's settings and a builder of them.
  template <class Settings>
  static PieceKind Row(std::string_view name, Settings (*read)(LevelReader&, PieceDesign&),
                       SceneObject* (*build)(PieceBuilder&, Vec3 at, const Settings&),
                       PieceSight sight = PieceSight::Plain) {
    return {name,
            [read, build](LevelReader& r, PieceDesign& p) {
              p.build = [settings = read(r, p), build, at = p.at](PieceBuilder& b) { return build(b, at, settings); };
            },
            sight};
  }

  static const std::vector<PieceKind>& All();
  static const PieceKind* Find(std::string_view name);
};

}  // namespace voxelle
