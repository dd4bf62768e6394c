// Every kind of level piece, one row each: its name, how its settings are
// read from the level file, how it is built and how it is seen (what the
// level check asks of it). A new kind is a reader, a builder and a row here
// (and a line in docs/level-format.md).
#include <cmath>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GameKey.h"
#include "game/core/TurnTrigger.h"
#include "game/hints/Checkpoint.h"
#include "game/hints/CheckpointLook.h"
#include "game/level/CharacterReward.h"
#include "game/level/Coin.h"
#include "game/level/Elevator.h"
#include "game/level/EndPoint.h"
#include "game/level/ITrigger.h"
#include "game/level/Interactive.h"
#include "game/level/Item.h"
#include "game/level/LevelLook.h"
#include "game/level/LoopMover.h"
#include "game/level/ObjectMove.h"
#include "game/level/PieceKind.h"
#include "game/save/records/level_data.h"

namespace voxelle {

namespace {

// ---- fills: blocks and water over a box of cells

struct Fill {
  Vec3 to;
  std::string look;
};

// Expects p.at to be set already, since a fill with no "to" becomes the single cell at p.at. A
// null fallbackLook means the kind has no look to choose, so none is read and f.look stays empty.
Fill ReadFill(LevelReader& r, PieceDesign& p, const char* fallbackLook) {
  Fill f;
  f.to = r.Has("to") ? r.Point("to") : p.at;
  if (fallbackLook) f.look = r.Look(fallbackLook);
  const Vec3 d = f.to - p.at;
  // Both corners belong to the fill, so equal corners are fine and only a negative extent is an
  // error. EachCell counts upward from 'at' and would visit nothing along such an axis.
  if (d.x < 0 || d.y < 0 || d.z < 0) r.Error("to", "must not lie below 'at' on any axis");
  p.to = f.to;
  // Counts both end cells on each axis: from (0,0,0) to (2,0,1) gives 3 * 1 * 2 = 6. Rounding
  // absorbs float error in the corners, and 1LL keeps the product in 64 bits for large boxes.
  p.cells = (std::lround(d.x) + 1LL) * (std::lround(d.y) + 1LL) * (std::lround(d.z) + 1LL);
  return f;
}

// Calls `cell` with the centre of each cell from `at` to `to`, both included, with z changing
// fastest. The extents are rounded as in ReadFill, so the calls match p.cells: x from 1 to 3 gives
// offsets 0, 1, 2 and cells at 1, 2, 3.
template <class Cell>
void EachCell(Vec3 at, Vec3 to, Cell cell) {
  for (int x = 0; x <= int(std::lround(to.x - at.x)); ++x)
    for (int y = 0; y <= int(std::lround(to.y - at.y)); ++y)
      for (int z = 0; z <= int(std::lround(to.z - at.z)); ++z) cell(at + Vec3{float(x), float(y), float(z)});
}

Fill ReadBlock(LevelReader& r, PieceDesign& p) { return ReadFill(r, p, "grass"); }
SceneObject* BuildBlock(PieceBuilder& b, Vec3 at, const Fill& f) {
  // Looked up once and shared by all the cells of the fill, so a change to this mesh shows in the
  // whole block.
  const auto mesh = b.look().Block(f.look);
  EachCell(at, f.to, [&](Vec3 cell) { b.Solid("Block", cell, mesh, true); });
  // A fill makes many objects and has no single one to stand for it, so the result is null.
  return nullptr;
}

Fill ReadWater(LevelReader& r, PieceDesign& p) { return ReadFill(r, p, nullptr); }
SceneObject* BuildWater(PieceBuilder& b, Vec3 at, const Fill& f) {
  EachCell(at, f.to, [&](Vec3 cell) {
    // Two separate records per cell: the tagged volume is what gets felt, while Water() adds the
    // cell to the sheet that is drawn. Dropping one leaves water that is invisible or water that
    // does nothing.
    b.Volume("Water", cell, Vec3::One(), GameKey::WATER_TAG);
    b.Water(cell);
  });
  return nullptr;
}

// ---- platforms that step with the turns: movers, elevators, gates

struct Travel {
  Direction direction = Direction::None;
  int steps = 1;
  float stepLength = 1;  // in cells
  int speed = 100;
  std::string look;
  bool turnBased = false;  // elevators
};

// Gives None both for "none" and for text it doesn't know, so ReadTravel checks the text against
// its own set first. An axis added here has to be added to that set too, or it is reported as
// unknown.
Direction MoverDirection(const std::string& axis) {
  // A mover's axes are its own: with no rotation, Left is +x and Forward is −z.
  if (axis == "+x") return Direction::Left;
  if (axis == "-x") return Direction::Right;
  if (axis == "+y") return Direction::Up;
  if (axis == "-y") return Direction::Down;
  if (axis == "-z") return Direction::Forward;
  if (axis == "+z") return Direction::Back;
  return Direction::None;
}

// Reads the settings that movers, elevators and gates have in common; `look` is the default look
// of the calling kind. Zero steps or a zero step length is within range.
Travel ReadTravel(LevelReader& r, const char* look) {
  static const std::set<std::string> kAxes = {"+x", "-x", "+y", "-y", "+z", "-z", "none"};
  Travel t;
  const std::string axis = r.Text("axis", "none", true);
  if (!kAxes.count(axis)) r.Error("axis", "unknown axis '" + axis + "'");
  t.direction = MoverDirection(axis);
  t.steps = int(r.Number("steps", 1, 0, 64, true));
  t.stepLength = float(r.Number("stepLength", 1, 0, 16));
  t.speed = int(r.Number("speed", 100, 1, 5000, true));
  t.look = r.Look(look);
  return t;
}

// Builds the solid, turn-driven body shared by the three kinds. `add` attaches the component,
// which must be a Mover or derive from it, and the travel settings are then written through the
// base pointer. Settings of a derived type are left to the caller.
SceneObject* Platform(PieceBuilder& b, const char* name, Vec3 at, const Travel& t, Mover* (*add)(SceneObject&)) {
  SceneObject* o = b.Solid(name, at, b.look().Block(t.look), false);
  o->AddComponent<TurnTrigger>();
  Mover* m = add(*o);
  m->direction = t.direction;
  m->countMove = t.steps;
  // boxSize is three times the length in cells: a stepLength of 1 gives 3, and 0.5 gives 1.5.
  // BuildConveyor uses the same factor, so the two must change together.
  m->boxSize = 3.f * t.stepLength;
  m->speedMove = t.speed;
  return o;
}

Travel ReadMover(LevelReader& r, PieceDesign&) { return ReadTravel(r, "wood"); }
SceneObject* BuildMover(PieceBuilder& b, Vec3 at, const Travel& t) {
  return Platform(b, "Mover", at, t, [](SceneObject& o) { return o.AddComponent<Mover>(); });
}

Travel ReadElevator(LevelReader& r, PieceDesign&) {
  Travel t = ReadTravel(r, "wood");
  t.turnBased = r.Flag("turnBased", false);
  return t;
}
SceneObject* BuildElevator(PieceBuilder& b, Vec3 at, const Travel& t) {
  // The lambda spells out its Mover* result because a deduced Elevator* would not convert to the
  // function pointer Platform takes. The elevator is then fetched again to set the one field a
  // Mover lacks.
  SceneObject* o = Platform(b, "Elevator", at, t, [](SceneObject& piece) -> Mover* { return piece.AddComponent<Elevator>(); });
  o->GetComponent<Elevator>()->isTurnBase = t.turnBased;
  // Crushing is felt through a volume that rides with the elevator.
  SceneObject* crush = o->CreateChild("Crusher");
  crush->SetTag(Elevator::BODY_NAME);
  auto* c = crush->AddComponent<BoxCollider>();
  // Slightly smaller than a cell, 0.05 short of each face, so something merely resting against the
  // elevator's side does not overlap it.
  c->SetSize({0.9f, 0.9f, 0.9f});
  c->SetIsTrigger(true);
  return o;
}

struct Gate {
  Travel travel;
  std::string trigger;
};
Gate ReadGate(LevelReader& r, PieceDesign& p) {
  Gate g{ReadTravel(r, "gate"), r.Text("switch", "", true)};
  // Records which piece this gate depends on. BuildGate looks that name up while building, so the
  // switch has to exist by then.
  p.needs = {"switch", g.trigger};
  return g;
}
SceneObject* BuildGate(PieceBuilder& b, Vec3 at, const Gate& g) {
  SceneObject* o = Platform(b, "Gate", at, g.travel, [](SceneObject& piece) -> Mover* { return piece.AddComponent<Interactive>(); });
  o->GetComponent<Interactive>()->iTrigger = b.Named(g.trigger);
  return o;
}

// ---- conveyors: way points stepped along, back to the first at the end

struct Conveyor {
  std::vector<Vec3> points;
  float stepLength = 1;
  bool hazard = false;
  std::string look;
};
Conveyor ReadConveyor(LevelReader& r, PieceDesign&) {
  Conveyor c;
  const auto& pts = r.At("points");
  // The size limits are checked before any point is parsed, so a list that is too long is reported
  // as such and not by one of its entries.
  if (!pts.is_array() || pts.empty()) r.Error("points", "a conveyor needs at least one way point");
  if (pts.size() > 64) r.Error("points", "has more than 64 way points");
  // The index goes into the key, so a bad third point is reported as "points[2]".
  for (std::size_t i = 0; i < pts.size(); ++i) c.points.push_back(r.Point(pts[i], "points[" + std::to_string(i) + "]"));
  c.stepLength = float(r.Number("stepLength", 1, 0, 16));
  // Must be read before the look, because it decides which default look applies.
  c.hazard = r.Flag("hazard", false);
  c.look = r.Look(c.hazard ? "hazard" : "metal");
  return c;
}
SceneObject* BuildConveyor(PieceBuilder& b, Vec3 at, const Conveyor& c) {
  // A hazard is only drawn here, not solid, so the cube can enter it; the trigger box added below
  // is what makes it felt. An ordinary conveyor is solid and can be stood on.
  SceneObject* o = c.hazard ? b.Visible("Hazard", at, b.look().Hazard(), false)
                            : b.Solid("Conveyor", at, b.look().Block(c.look), false);
  if (c.hazard) {
    o->SetTag(GameKey::ENEMY_TAG);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({0.8f, 0.8f, 0.8f});
    box->SetIsTrigger(true);
  }
  o->AddComponent<TurnTrigger>();
  auto* lm = o->AddComponent<LoopMover>();
  lm->boxSize = 3.f * c.stepLength;
  for (const Vec3& point : c.points) {
    // Way points stay put while the conveyor moves: they hang from the root.
    SceneObject* w = b.root().CreateChild("WayPoint");
    // Local to the root, so the points are level coordinates like `at` and not offsets from the
    // conveyor. They are added in file order, which is the order of the route.
    w->transform().SetLocalPosition(point);
    lm->points.emplace_back(w);
  }
  return o;
}

// ---- the exit, switches and what the cube picks up or touches

struct Exit {
  LevelData next;
  std::string look;
};
Exit ReadExit(LevelReader& r, PieceDesign&) {
  const std::string next = r.Text("next", "");
  // Text that does not parse as a level falls back to a default LevelData instead of being
  // reported as an error.
  Exit e{LevelData::Parse(next).value_or(LevelData{}), r.Look("exit")};
  return e;
}
SceneObject* BuildExit(PieceBuilder& b, Vec3 at, const Exit& x) {
  // The block's picture sits on a child: the exit hides its own renderer for its effect.
  SceneObject* e = b.root().CreateChild("Exit");
  e->transform().SetLocalPosition(at);
  e->AddComponent<BoxCollider>();
  e->AddComponent<EndPoint>()->nextLevel = x.next;
  SceneObject* top = b.Visible("ExitBlock", at, b.look().Block(x.look), true);
  // The block was placed at `at` under its former parent, so its local position is cleared after
  // the move to centre it on the exit. Setting it before the move would not guarantee that.
  top->SetParent(e);
  top->transform().SetLocalPosition(Vec3::Zero());
  // A column of light over the exit marks the goal from anywhere in the level.
  SceneObject* beacon = e->CreateChild("Beacon");
  // Half a cell up from the centre, which is the top face of the exit's block. The beacon is made
  // by hand and not through Visible, whose pieces count by default towards the box the camera
  // frames.
  beacon->transform().SetLocalPosition({0, 0.5f, 0});
  beacon->AddComponent<MeshFilter>()->mesh = b.look().Beacon();
  auto* glow = beacon->AddComponent<MeshRenderer>();
  glow->SetSharedMaterial(b.look().BeaconMaterial());
  glow->castShadows = false;
  glow->receiveShadows = false;
  return e;
}

struct Switch {
  std::string key, look;
};
Switch ReadSwitch(LevelReader& r, PieceDesign& p) {
  // The name under which other pieces find this switch: a gate's "switch" setting must match it.
  // It is separate from "key", which becomes the trigger's id.
  p.name = r.Text("name", "", true);
  Switch s;
  s.key = r.Text("key", "");
  s.look = r.Look("switch");
  return s;
}
SceneObject* BuildSwitch(PieceBuilder& b, Vec3 at, const Switch& s) {
  SceneObject* o = b.Solid("Switch", at, b.look().Switch(s.look), true);
  o->AddComponent<ITrigger>()->id = s.key;
  return o;
}

struct Key {
  std::string item, look;
};
Key ReadKey(LevelReader& r, PieceDesign&) {
  Key k;
  k.item = r.Text("item", "", true);
  // The item text becomes the Item's id in BuildKey, so a key without one could not be told from
  // another.
  if (k.item.empty()) r.Error("item", "must not be empty");
  k.look = r.Look("key");
  return k;
}
SceneObject* BuildKey(PieceBuilder& b, Vec3 at, const Key& k) {
  // A volume is felt but not drawn, so the mesh and renderer are added by hand below. Coins and
  // enemies are put together the same way.
  SceneObject* i = b.Volume("Key", at, {0.5f, 0.5f, 0.5f}, "Untagged");
  i->AddComponent<TurnTrigger>();
  i->AddComponent<Item>()->id = k.item;
  i->AddComponent<MeshFilter>()->mesh = b.look().Key(k.look);
  i->AddComponent<MeshRenderer>()->SetSharedMaterial(b.look().LitMaterial());
  // Swinging is off by default, so this is a steady spin: 120 degrees a second is a full turn in 3
  // seconds. A coin at 90 takes 4.
  i->AddComponent<ObjectRotation>()->speed = 120;
  return i;
}

// Stands in for settings where a kind has none, because PieceKind::Row needs a reader and a
// builder that agree on one settings type.
struct Plain {};
Plain ReadPlain(LevelReader&, PieceDesign&) { return {}; }

// Carries the same tag, mesh and 0.8 box size as a hazardous conveyor, but has no mover or turn
// trigger and so stays in its cell.
SceneObject* BuildEnemy(PieceBuilder& b, Vec3 at, const Plain&) {
  SceneObject* v = b.Volume("Hazard", at, {0.8f, 0.8f, 0.8f}, GameKey::ENEMY_TAG);
  v->AddComponent<MeshFilter>()->mesh = b.look().Hazard();
  v->AddComponent<MeshRenderer>()->SetSharedMaterial(b.look().LitMaterial());
  return v;
}

SceneObject* BuildCoin(PieceBuilder& b, Vec3 at, const Plain&) {
  SceneObject* c = b.Volume("Coin", at, {0.5f, 0.5f, 0.5f}, GameKey::COIN_TAG);
  c->AddComponent<TurnTrigger>();
  c->AddComponent<Coin>();
  c->AddComponent<MeshFilter>()->mesh = b.look().Coin();
  c->AddComponent<MeshRenderer>()->SetSharedMaterial(b.look().LitMaterial());
  c->AddComponent<ObjectRotation>()->speed = 90;
  return c;
}

SceneObject* BuildCheckpoint(PieceBuilder& b, Vec3 at, const Plain&) {
  SceneObject* c = b.Volume("Checkpoint", at, {0.6f, 0.6f, 0.6f}, GameKey::CHECKPOINT_TAG);
  // The number comes from the order of building, not from the level file, so building checkpoints
  // in another order renumbers them.
  c->AddComponent<Checkpoint>()->orderID = b.NextCheckpoint();
  CheckpointLook::Dress(*c);
  return c;
}

std::string ReadCharacter(LevelReader& r, PieceDesign&) { return r.Text("character", "", true); }
SceneObject* BuildCharacter(PieceBuilder& b, Vec3 at, const std::string& character) {
  // Character models are made 40 units to a cell (the cube's skins are
  // shrunk the same way); the figure sits at scale 1 under this object.
  constexpr float kModelScale = 0.025f;
  // The size is divided by the scale set on the next line: 0.6 / 0.025 = 24 local units, which
  // shrink back to 0.6 of a cell. Changing only one of the two would change how near the cube must
  // come.
  SceneObject* c = b.Volume("Character", at, Vec3::One() * (0.6f / kModelScale), GameKey::CHARACTER_TAG);
  c->transform().SetLocalScale(Vec3::One() * kModelScale);
  c->AddComponent<CharacterReward>()->characterKey = character;
  return c;
}

// ---- decorations: they move on their own and never touch the cube

struct Floater {
  MoveDirection direction = MoveDirection::up;
  float distance = 0.25f, speed = 0.25f;
  std::string look;
};
// These directions are the object's own axes as ObjectMove::Axis reads them, so "left" is minus
// its right, unlike a mover's Left. "none" gives a zero axis and the floater stays put.
Floater ReadFloater(LevelReader& r, PieceDesign&) {
  static const std::map<std::string, MoveDirection> kAxes = {{"up", MoveDirection::up},
                                                             {"down", MoveDirection::down},
                                                             {"left", MoveDirection::left},
                                                             {"right", MoveDirection::right},
                                                             {"none", MoveDirection::none}};
  Floater f;
  const std::string axis = r.Text("axis", "up");
  const auto it = kAxes.find(axis);
  if (it == kAxes.end()) r.Error("axis", "unknown axis '" + axis + "'");
  f.direction = it->second;
  f.distance = float(r.Number("distance", 0.25, 0, 16));
  // Units per second: the default distance of 0.25 at speed 0.25 takes one second each way.
  f.speed = float(r.Number("speed", 0.25, 0, 16));
  f.look = r.Look("stone");
  return f;
}
SceneObject* BuildFloater(PieceBuilder& b, Vec3 at, const Floater& f) {
  b.Decoration(at);
  // Neither static, since it moves, nor measured: Decoration() above decides whether it counts for
  // the camera's framing.
  SceneObject* o = b.Visible("Floater", at, b.look().Block(f.look), false, false);
  auto* m = o->AddComponent<ObjectMove>();
  m->moveDirection = f.direction;
  m->distance = f.distance;
  m->moveSpeed = f.speed;
  return o;
}

struct Spinner {
  float degreesPerSecond = 45;
  bool swing = false;
  std::string look;
};
Spinner ReadSpinner(LevelReader& r, PieceDesign&) {
  Spinner s;
  // A negative speed turns the other way.
  s.degreesPerSecond = float(r.Number("speed", 45, -720, 720));
  s.swing = r.Flag("swing", false);
  s.look = r.Look("stone");
  return s;
}
SceneObject* BuildSpinner(PieceBuilder& b, Vec3 at, const Spinner& s) {
  b.Decoration(at);
  SceneObject* o = b.Visible("Spinner", at, b.look().Block(s.look), false, false);
  auto* spin = o->AddComponent<ObjectRotation>();
  spin->speed = s.degreesPerSecond;
  // When swinging, the speed is multiplied by the sine of the game time, so it sets the width of
  // the swing: 45 sweeps 90 degrees from end to end, and there and back takes about 6.3 seconds.
  spin->loop = s.swing;
  return o;
}

}  // namespace

const std::vector<PieceKind>& PieceKind::All() {
  // Built on the first call and kept until the program ends, so the pointers Find returns stay
  // valid. Row deduces the settings type from both functions, so a reader paired with the wrong
  // builder does not compile.
  static const std::vector<PieceKind> kinds = {
      Row("block", ReadBlock, BuildBlock, PieceSight::Hides),
      Row("water", ReadWater, BuildWater),
      Row("exit", ReadExit, BuildExit, PieceSight::MustBeSeen),
      Row("coin", ReadPlain, BuildCoin, PieceSight::MustBeSeen),
      Row("enemy", ReadPlain, BuildEnemy),
      Row("checkpoint", ReadPlain, BuildCheckpoint),
      Row("mover", ReadMover, BuildMover),
      Row("elevator", ReadElevator, BuildElevator),
      Row("gate", ReadGate, BuildGate),
      Row("conveyor", ReadConveyor, BuildConveyor),
      Row("switch", ReadSwitch, BuildSwitch, PieceSight::MustBeSeen),
      Row("key", ReadKey, BuildKey, PieceSight::MustBeSeen),
      Row("character", ReadCharacter, BuildCharacter),
      Row("floater", ReadFloater, BuildFloater),
      Row("spinner", ReadSpinner, BuildSpinner),
  };
  return kinds;
}

// Matches the whole name, case included, and returns null for an unknown kind, which callers must
// check. If two rows shared a name, the first would win.
const PieceKind* PieceKind::Find(std::string_view name) {
  for (const PieceKind& k : All())
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace voxelle
