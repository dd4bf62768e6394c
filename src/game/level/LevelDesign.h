#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// One piece of a level as its file describes it, already checked.
struct PieceDesign {
  std::string kind;
  Vec3 at;
  Vec3 to;               // blocks and water fill the box from `at` to `to`
  std::string look;
  std::string name;      // a switch's name, which gates refer to
  std::string axis;      // "+x", "-y", … (floaters: "up", "down", "left", "right")
  int steps = 1;
  float stepLength = 1;  // in cells
  int speed = 100;
  bool turnBased = false;
  bool hazard = false;
  std::vector<Vec3> points;
  std::string key;        // a switch's key item, a key's item id
  std::string target;     // a gate's switch
  std::string character;
  std::string next;       // an exit's next level ("w1.1"), empty: back to the world map
  float distance = 0.25f;
  float rate = 0.25f;     // floaters: units per second; spinners: degrees per second
  bool swing = false;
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
