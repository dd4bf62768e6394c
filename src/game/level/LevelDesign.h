#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class PieceBuilder;
class SceneObject;
struct PieceKind;

// One piece of a level as its file describes it, already checked. What only
// its kind knows (an axis, a look, way points) lives in `build`, which its
// kind's reader made; the level as a whole is checked with the rest.
struct PieceDesign {
  const PieceKind* kind = nullptr;
  Vec3 at;
  Vec3 to;              // the far corner of the cells it fills: `at` but for a fill
  long long cells = 1;  // cells the piece builds (a fill: its whole box)
  std::string name;     // others may refer to the piece by it (a switch's name)
  struct Reference {
    std::string key;   // the setting that names it ("switch")
    std::string name;  // empty: none
  } needs;             // the named piece it works with (a gate's switch)
  std::function<SceneObject*(PieceBuilder&)> build;
};

struct LevelDesign {
  std::string name;
  Vec3 start;
  std::map<std::string, Rgba, std::less<>> palette;
  std::vector<std::string> guides;
  int par = 0;  // rolls of the shortest win; 0 when the file gives none
  std::vector<PieceDesign> pieces;
};

}  // namespace voxelle
