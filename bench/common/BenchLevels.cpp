#include "BenchLevels.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/view/MeshRenderer.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelFile.h"

namespace voxelle::bench {

namespace fs = std::filesystem;

fs::path DataDir() {
  if (const char* d = std::getenv("VOXELLE_BENCH_DATA"); d && *d) return d;
  return VOXELLE_BENCH_SOURCE_DATA;
}

namespace {

std::string Cell(int x, int y, int z) {
  return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

void Add(std::string& out, const std::string& piece) {
  out += out.back() == '[' ? "\n    " : ",\n    ";
  out += piece;
}

void CountIn(const SceneObject& o, int& n) {
  // A cell a level fills is drawn (a block, a coin) or felt (a water cell,
  // a trigger): water is drawn as one sheet, so renderers alone undercount it.
  if (o.GetComponent<MeshRenderer>() || o.GetComponent<Collider>()) ++n;
  for (const auto& c : o.children()) CountIn(*c, n);
}

}  // namespace

std::string StressLevelJson(int blocks) {
  // A square floor of side s, centred on the origin, carries nearly all
  // the blocks; one pillar in 32 floor cells stands on it.
  int side = 1;
  while ((side + 1) * (side + 1) + (side + 1) * (side + 1) / 32 <= blocks) ++side;
  const int lo = -side / 2, hi = lo + side - 1;
  const char* looks[] = {"grass", "dirt", "stone", "sand", "moss", "brick"};
  std::string out = "{\n  \"format\": 1,\n  \"name\": \"Stress\",\n  \"start\": [0, 1, 0],\n  \"pieces\": [";
  // Bands of looks along z, leaving the two rows at the far edge for the
  // exit, water and the conveyor.
  const int bands = 6;
  for (int b = 0; b < bands; ++b) {
    const int z0 = lo + b * side / bands, z1 = lo + (b + 1) * side / bands - 1;
    Add(out, R"({ "kind": "block", "at": )" + Cell(lo, 0, z0) + R"(, "to": )" + Cell(hi, 0, z1) +
                 R"(, "look": ")" + looks[b] + "\" }");
  }
  int placed = side * side;
  // Pillars on a sparse lattice, kept off the middle so the cube can roll.
  for (int z = lo + 2; z <= hi - 2 && placed < blocks; z += 6)
    for (int x = lo + 3; x <= hi - 3 && placed < blocks; x += 6) {
      if (std::abs(x) < 3 && std::abs(z) < 3) continue;
      Add(out, R"({ "kind": "block", "at": )" + Cell(x, 1, z) + R"(, "look": "stone" })");
      ++placed;
    }
  // Moving parts, all out of the cube's first rolls.
  for (int i = 0; i < 12; ++i) {
    const int x = lo + 2 + i * (side - 4) / 12;
    Add(out, R"({ "kind": "mover", "at": )" + Cell(x, 1, hi - 4) + R"(, "axis": "+x", "steps": 1, "look": "wood" })");
  }
  for (int i = 0; i < 4; ++i)
    Add(out, R"({ "kind": "elevator", "at": )" + Cell(lo + 4 + i * 3, 1, lo + 4) +
                 R"(, "axis": "+y", "steps": 2, "turnBased": true, "look": "metal" })");
  Add(out, R"({ "kind": "conveyor", "at": )" + Cell(lo, 1, hi) + R"(, "points": [)" + Cell(lo, 1, hi) + ", " +
               Cell(lo + 4, 1, hi) + R"(], "look": "neon" })");
  Add(out, R"({ "kind": "switch", "at": )" + Cell(hi - 2, 1, lo + 2) + R"(, "name": "far" })");
  Add(out, R"({ "kind": "gate", "at": )" + Cell(hi - 4, 1, lo + 2) + R"(, "switch": "far", "axis": "+y", "steps": 2 })");
  Add(out, R"({ "kind": "water", "at": )" + Cell(hi - 6, -1, hi + 1) + R"(, "to": )" + Cell(hi, -1, hi + 2) + " }");
  for (int i = 0; i < 24; ++i) {
    const int x = lo + 1 + (i * 7) % (side - 2), z = lo + 1 + (i * 11) % (side - 2);
    if (std::abs(x) < 2 && std::abs(z) < 2) continue;
    Add(out, R"({ "kind": "coin", "at": )" + Cell(x, 1, z) + " }");
  }
  for (int i = 0; i < 8; ++i) {
    Add(out, R"({ "kind": "floater", "at": )" + Cell(lo + 2 + i * 2, 3, hi - 1) + R"(, "axis": "up", "look": "ice" })");
    Add(out, R"({ "kind": "spinner", "at": )" + Cell(hi - 2 - i * 2, 3, hi - 1) + R"(, "speed": 45, "look": "neon" })");
  }
  Add(out, R"({ "kind": "enemy", "at": )" + Cell(lo + 1, 1, lo + 1) + " }");
  Add(out, R"({ "kind": "checkpoint", "at": [0, 1, 1] })");
  Add(out, R"({ "kind": "checkpoint", "at": [0, 1, 2] })");
  Add(out, R"({ "kind": "exit", "at": )" + Cell(hi, 0, hi + 1) + " }");
  out += "\n  ]\n}\n";
  return out;
}

std::string GrowingLevelJson(int blocks) {
  // The neighbourhood: a 7x7 floor around the start (the exit in one
  // corner) carrying one or two of every moving kind, none of them where
  // the first rolls land, so a roll from the start plays alike at any size.
  std::string out = "{\n  \"format\": 1,\n  \"name\": \"Growing\",\n  \"start\": [0, 1, 0],\n  \"pieces\": [";
  const char* near[] = {
      R"({ "kind": "block", "at": [-3, 0, -3], "to": [3, 0, 2], "look": "grass" })",
      R"({ "kind": "block", "at": [-3, 0, 3], "to": [2, 0, 3], "look": "sand" })",
      R"({ "kind": "exit", "at": [3, 0, 3] })",
      // Movers step along the edge, so none ever reaches the farther blocks.
      R"({ "kind": "mover", "at": [3, 1, -2], "axis": "+z", "steps": 1, "look": "wood" })",
      R"({ "kind": "mover", "at": [3, 1, 0], "axis": "+z", "steps": 1, "look": "wood" })",
      R"({ "kind": "mover", "at": [-3, 1, 2], "axis": "-z", "steps": 1, "look": "wood" })",
      R"({ "kind": "mover", "at": [-3, 1, 0], "axis": "-z", "steps": 1, "look": "wood" })",
      R"({ "kind": "mover", "at": [-1, 1, -3], "axis": "-x", "steps": 1, "look": "wood" })",
      R"({ "kind": "mover", "at": [1, 1, 3], "axis": "+x", "steps": 1, "look": "wood" })",
      R"({ "kind": "elevator", "at": [-3, 1, -3], "axis": "+y", "steps": 2, "turnBased": true, "look": "metal" })",
      R"({ "kind": "elevator", "at": [2, 1, -2], "axis": "+y", "steps": 2, "turnBased": true, "look": "metal" })",
      R"({ "kind": "conveyor", "at": [-2, 1, 3], "points": [[-2, 1, 3], [-1, 1, 3]], "look": "neon" })",
      R"({ "kind": "switch", "at": [3, 1, -3], "name": "near" })",
      R"({ "kind": "gate", "at": [1, 1, -3], "switch": "near", "axis": "+y", "steps": 2 })",
      R"({ "kind": "water", "at": [2, 1, 2], "to": [3, 1, 2] })",
      R"({ "kind": "coin", "at": [2, 1, 0] })",
      R"({ "kind": "coin", "at": [-2, 1, -1] })",
      R"({ "kind": "coin", "at": [1, 1, 2] })",
      R"({ "kind": "coin", "at": [0, 1, -2] })",
      R"({ "kind": "floater", "at": [-2, 3, 2], "axis": "up", "look": "ice" })",
      R"({ "kind": "floater", "at": [2, 3, 2], "axis": "up", "look": "ice" })",
      R"({ "kind": "floater", "at": [-2, 3, -2], "axis": "up", "look": "ice" })",
      R"({ "kind": "floater", "at": [0, 3, 2], "axis": "up", "look": "ice" })",
      R"({ "kind": "spinner", "at": [2, 3, -2], "speed": 45, "look": "neon" })",
      R"({ "kind": "spinner", "at": [0, 3, -2], "speed": 45, "look": "neon" })",
      R"({ "kind": "spinner", "at": [-2, 3, 0], "speed": 45, "look": "neon" })",
      R"({ "kind": "spinner", "at": [2, 3, 0], "speed": 45, "look": "neon" })",
      R"({ "kind": "enemy", "at": [-2, 1, -3] })",
      R"({ "kind": "checkpoint", "at": [-1, 1, 2] })",
      R"({ "kind": "checkpoint", "at": [-2, 1, 1] })",
  };
  int placed = 49 + int(std::size(near)) - 3;
  for (const char* piece : near) Add(out, piece);
  // The rest, ring by ring outward: floor, and from the sixth ring on a
  // pillar on every 32nd cell (none next to the pieces).
  const char* looks[] = {"dirt", "stone", "moss", "brick"};
  for (int ring = 4; placed < blocks; ++ring)
    for (int i = 0; i < 8 * ring && placed < blocks; ++i) {
      // Walk the ring's square edge: four sides of 2*ring cells each.
      const int side = i / (2 * ring), t = i % (2 * ring) - ring;
      const int x = side == 0 ? t : side == 1 ? ring : side == 2 ? -t : -ring;
      const int z = side == 0 ? -ring : side == 1 ? t : side == 2 ? ring : -t;
      Add(out, R"({ "kind": "block", "at": )" + Cell(x, 0, z) + R"(, "look": ")" + looks[ring % 4] + "\" }");
      if (++placed % 32 == 0 && ring >= 6 && placed < blocks) {
        Add(out, R"({ "kind": "block", "at": )" + Cell(x, 1, z) + R"(, "look": "stone" })");
        ++placed;
      }
    }
  out += "\n  ]\n}\n";
  return out;
}

int CountBlocks(const Template& level) {
  int n = 0;
  CountIn(level.root(), n);
  return n;
}

std::shared_ptr<Template> BenchWorlds::Find(const std::string& name) const {
  const auto dot = name.find('.');
  if (dot == std::string::npos) return nullptr;
  const std::string world = name.substr(0, dot);
  const int index = std::atoi(name.c_str() + dot + 1);
  for (const World& w : worlds)
    if (w.name == world && index >= 0 && std::size_t(index) < w.levels.size()) return w.levels[std::size_t(index)];
  return nullptr;
}

BenchWorlds LoadBenchWorlds(int stressBlocks, int hugeBlocks) {
  BenchWorlds out;
  out.look = std::make_shared<LevelLook>();
  out.worlds = WorldCatalogue::Load(DataDir() / "worlds", *out.look).worlds;
  for (const World& w : out.worlds)
    for (std::size_t i = 0; i < w.levels.size(); ++i) {
      if (!w.levels[i]) continue;
      const int n = CountBlocks(*w.levels[i]);
      if (n > out.largest.blocks) out.largest = {w.name + "." + std::to_string(i), n};
    }
  auto stress = LevelFile::Parse(StressLevelJson(stressBlocks), "stress.json", *out.look);
  if (stress) {
    World w;
    w.name = kStressWorld;
    w.levels.push_back(stress.level);
    out.stress = {w.name + ".0", CountBlocks(*stress.level)};
    if (hugeBlocks > 0) {
      if (auto huge = LevelFile::Parse(StressLevelJson(hugeBlocks), "huge.json", *out.look)) {
        w.levels.push_back(huge.level);
        out.huge = {w.name + ".1", CountBlocks(*huge.level)};
      }
    }
    out.worlds.push_back(std::move(w));
  } else {
    out.stressError = stress.error;
  }
  return out;
}

ScratchDir::ScratchDir() {
  static int n = 0;
  path = fs::temp_directory_path() / ("voxelle-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::error_code ec;
  fs::remove_all(path, ec);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(path, ec);
}

}  // namespace voxelle::bench
