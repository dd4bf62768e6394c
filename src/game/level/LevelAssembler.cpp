#include "game/level/LevelAssembler.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"
#include "game/core/GameKey.h"
#include "game/core/TurnTrigger.h"
#include "game/catalogue/LevelState.h"
#include "game/save/records/level_data.h"
#include "game/hints/Checkpoint.h"
#include "game/hints/CheckpointLook.h"
#include "game/level/CharacterReward.h"
#include "game/level/Coin.h"
#include "game/level/Elevator.h"
#include "game/level/EndPoint.h"
#include "game/level/ITrigger.h"
#include "game/level/Interactive.h"
#include "game/level/Item.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLook.h"
#include "game/level/LevelDesign.h"
#include "game/level/LoopMover.h"
#include "game/level/ObjectMove.h"
#include "game/level/WaterSurface.h"

namespace voxelle {

namespace {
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
MoveDirection FloatDirection(const std::string& axis) {
  if (axis == "up") return MoveDirection::up;
  if (axis == "down") return MoveDirection::down;
  if (axis == "left") return MoveDirection::left;
  if (axis == "right") return MoveDirection::right;
  return MoveDirection::none;
}
LevelData ParseNext(const std::string& next) {
  const auto dot = next.find('.');
  if (dot == std::string::npos) return LevelData{};
  return LevelData(next.substr(0, dot), next.substr(dot + 1));
}
}  // namespace

std::shared_ptr<Template> LevelAssembler::Build(const LevelDesign& design, const std::string& source) {
  auto tpl = std::make_shared<Template>("Level " + design.name);
  root_ = &tpl->root();
  look_.SetPalette(design.palette);
  root_->CreateChild("Ground");  // filled in once the pieces are known
  auto* info = root_->AddComponent<LevelInfo>();
  info->displayName = design.name;
  info->sourceFile = source;
  info->guides = design.guides;
  info->par = design.par;
  root_->AddComponent<LevelState>();
  SceneObject* start = root_->CreateChild("PlayerPoint");
  start->SetTag(GameKey::POINT_PLAYER_TAG);
  start->transform().SetLocalPosition(design.start);
  // Switches first, so gates can name them whatever the order in the file.
  for (const auto& p : design.pieces)
    if (p.kind == "switch") switches_[p.name] = Piece(p);
  for (const auto& p : design.pieces)
    if (p.kind != "switch") Piece(p);
  Ground();
  WaterSheet();
  return tpl;
}

SceneObject* LevelAssembler::Visible(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh,
                                     bool isStatic, bool measured) {
  SceneObject* o = root_->CreateChild(name);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(look_.LitMaterial());
  r->isStatic = isStatic;
  if (!measured) return o;
  min_ = Vec3::Min(min_, at - Vec3{0.5f, 0.5f, 0.5f});
  max_ = Vec3::Max(max_, at + Vec3{0.5f, 0.5f, 0.5f});
  return o;
}

SceneObject* LevelAssembler::Solid(const std::string& name, Vec3 at, std::shared_ptr<RenderMesh> mesh, bool isStatic) {
  SceneObject* o = Visible(name, at, std::move(mesh), isStatic);
  o->AddComponent<BoxCollider>();
  return o;
}

SceneObject* LevelAssembler::Volume(const std::string& name, Vec3 at, Vec3 size, const char* tag) {
  SceneObject* o = root_->CreateChild(name);
  o->SetTag(tag);
  o->transform().SetLocalPosition(at);
  auto* c = o->AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetIsTrigger(true);
  return o;
}

void LevelAssembler::Fill(const PieceDesign& p) {
  for (int x = 0; x <= int(std::lround(p.to.x - p.at.x)); ++x)
    for (int y = 0; y <= int(std::lround(p.to.y - p.at.y)); ++y)
      for (int z = 0; z <= int(std::lround(p.to.z - p.at.z)); ++z) {
        const Vec3 at = p.at + Vec3{float(x), float(y), float(z)};
        if (p.kind == "block") {
          Solid("Block", at, look_.Block(p.look), true);
        } else {
          // Felt cell by cell; drawn once for the whole level (WaterSheet).
          Volume("Water", at, Vec3::One(), GameKey::WATER_TAG);
          water_.push_back(at);
        }
      }
}

void LevelAssembler::Platform(const PieceDesign& p) {
  const bool gate = p.kind == "gate";
  SceneObject* o = Solid(gate ? "Gate" : p.kind == "elevator" ? "Elevator" : "Mover", p.at, look_.Block(p.look), false);
  o->AddComponent<TurnTrigger>();
  Mover* m = nullptr;
  if (gate) {
    auto* g = o->AddComponent<Interactive>();
    g->iTrigger = switches_.at(p.target);
    m = g;
  } else if (p.kind == "elevator") {
    auto* e = o->AddComponent<Elevator>();
    e->isTurnBase = p.turnBased;
    // Crushing is felt through a volume that rides with the elevator.
    SceneObject* crush = o->CreateChild("Crusher");
    crush->SetTag(Elevator::BODY_NAME);
    auto* c = crush->AddComponent<BoxCollider>();
    c->SetSize({0.9f, 0.9f, 0.9f});
    c->SetIsTrigger(true);
    m = e;
  } else {
    m = o->AddComponent<Mover>();
  }
  m->direction = MoverDirection(p.axis);
  m->countMove = p.steps;
  m->boxSize = 3.f * p.stepLength;
  m->speedMove = p.speed;
}

void LevelAssembler::Conveyor(const PieceDesign& p) {
  SceneObject* o = p.hazard ? Visible("Hazard", p.at, look_.Hazard(), false) : Solid("Conveyor", p.at, look_.Block(p.look), false);
  if (p.hazard) {
    o->SetTag(GameKey::ENEMY_TAG);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize({0.8f, 0.8f, 0.8f});
    c->SetIsTrigger(true);
  }
  o->AddComponent<TurnTrigger>();
  auto* lm = o->AddComponent<LoopMover>();
  lm->boxSize = 3.f * p.stepLength;
  for (std::size_t i = 0; i < p.points.size(); ++i) {
    // Way points stay put while the conveyor moves: they hang from the root.
    SceneObject* w = root_->CreateChild("WayPoint");
    w->transform().SetLocalPosition(p.points[i]);
    lm->points.emplace_back(w);
  }
}

SceneObject* LevelAssembler::Piece(const PieceDesign& p) {
  const std::string& k = p.kind;
  if (k == "block" || k == "water") {
    Fill(p);
    return nullptr;
  }
  if (k == "mover" || k == "elevator" || k == "gate") {
    Platform(p);
    return nullptr;
  }
  if (k == "conveyor") {
    Conveyor(p);
    return nullptr;
  }
  if (k == "exit") {
    // The block's picture sits on a child: the exit hides its own renderer for its effect.
    SceneObject* e = root_->CreateChild("Exit");
    e->transform().SetLocalPosition(p.at);
    e->AddComponent<BoxCollider>();
    e->AddComponent<EndPoint>()->nextLevel = ParseNext(p.next);
    SceneObject* top = Visible("ExitBlock", p.at, look_.Block(p.look), true);
    top->SetParent(e);
    top->transform().SetLocalPosition(Vec3::Zero());
    // A column of light over the exit marks the goal from anywhere in the level.
    SceneObject* beacon = e->CreateChild("Beacon");
    beacon->transform().SetLocalPosition({0, 0.5f, 0});
    beacon->AddComponent<MeshFilter>()->mesh = look_.Beacon();
    auto* glow = beacon->AddComponent<MeshRenderer>();
    glow->SetSharedMaterial(look_.BeaconMaterial());
    glow->castShadows = false;
    glow->receiveShadows = false;
    return e;
  }
  if (k == "switch") {
    SceneObject* s = Solid("Switch", p.at, look_.Switch(p.look), true);
    s->AddComponent<ITrigger>()->id = p.key;
    return s;
  }
  if (k == "enemy") {
    SceneObject* v = Volume("Hazard", p.at, {0.8f, 0.8f, 0.8f}, GameKey::ENEMY_TAG);
    v->AddComponent<MeshFilter>()->mesh = look_.Hazard();
    v->AddComponent<MeshRenderer>()->SetSharedMaterial(look_.LitMaterial());
    return v;
  }
  if (k == "coin") {
    SceneObject* c = Volume("Coin", p.at, {0.5f, 0.5f, 0.5f}, GameKey::COIN_TAG);
    c->AddComponent<TurnTrigger>();
    c->AddComponent<Coin>();
    c->AddComponent<MeshFilter>()->mesh = look_.Coin();
    c->AddComponent<MeshRenderer>()->SetSharedMaterial(look_.LitMaterial());
    c->AddComponent<ObjectRotation>()->speed = 90;
    return c;
  }
  if (k == "key") {
    SceneObject* i = Volume("Key", p.at, {0.5f, 0.5f, 0.5f}, "Untagged");
    i->AddComponent<TurnTrigger>();
    i->AddComponent<Item>()->id = p.key;
    i->AddComponent<MeshFilter>()->mesh = look_.Key(p.look);
    i->AddComponent<MeshRenderer>()->SetSharedMaterial(look_.LitMaterial());
    i->AddComponent<ObjectRotation>()->speed = 120;
    return i;
  }
  if (k == "character") {
    // Character models are made 40 units to a cell (the cube's skins are
    // shrunk the same way); the figure sits at scale 1 under this object.
    constexpr float kModelScale = 0.025f;
    SceneObject* c = Volume("Character", p.at, Vec3::One() * (0.6f / kModelScale), GameKey::CHARACTER_TAG);
    c->transform().SetLocalScale(Vec3::One() * kModelScale);
    c->AddComponent<CharacterReward>()->characterKey = p.character;
    return c;
  }
  if (k == "checkpoint") {
    SceneObject* c = Volume("Checkpoint", p.at, {0.6f, 0.6f, 0.6f}, GameKey::CHECKPOINT_TAG);
    c->AddComponent<Checkpoint>()->orderID = ++checkpoints_;
    CheckpointLook::Dress(*c);
    return c;
  }
  if (k == "floater") {
    decorations_.push_back(p.at);
    SceneObject* f = Visible("Floater", p.at, look_.Block(p.look), false, false);
    auto* m = f->AddComponent<ObjectMove>();
    m->moveDirection = FloatDirection(p.axis);
    m->distance = p.distance;
    m->moveSpeed = p.rate;
    return f;
  }
  if (k == "spinner") {
    decorations_.push_back(p.at);
    SceneObject* s = Visible("Spinner", p.at, look_.Block(p.look), false, false);
    auto* r = s->AddComponent<ObjectRotation>();
    r->speed = p.rate;
    r->loop = p.swing;
    return s;
  }
  return nullptr;
}

void LevelAssembler::WaterSheet() {
  if (water_.empty()) return;
  SceneObject* sheet = root_->CreateChild("WaterSurface");
  sheet->AddComponent<MeshFilter>()->mesh = WaterSurface::BuildMesh(water_);
  auto* r = sheet->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(look_.WaterMaterial());
  r->castShadows = false;
  auto* w = sheet->AddComponent<WaterSurface>();
  w->cells = water_;
  w->colour = look_.Colour("water");
}

void LevelAssembler::Ground() {
  // An unrendered box over the whole level: the camera frames this.
  SceneObject* ground = &root_->transform().GetChild(0)->gameObject();
  if (min_.x > max_.x) min_ = max_ = Vec3::Zero();
  const Vec3 reach{kDecorReach, kDecorReach, kDecorReach};
  const Vec3 nearLo = min_ - reach, nearHi = max_ + reach;
  for (const Vec3& at : decorations_) {
    if (at.x < nearLo.x || at.y < nearLo.y || at.z < nearLo.z || at.x > nearHi.x || at.y > nearHi.y || at.z > nearHi.z)
      continue;
    min_ = Vec3::Min(min_, at - Vec3{0.5f, 0.5f, 0.5f});
    max_ = Vec3::Max(max_, at + Vec3{0.5f, 0.5f, 0.5f});
  }
  auto mesh = std::make_shared<RenderMesh>("Ground");
  mesh->SetVertices({min_, max_});
  ground->AddComponent<MeshFilter>()->mesh = std::move(mesh);
}

}  // namespace voxelle
