#include "game/level/LevelAssembler.h"

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"
#include "game/catalogue/LevelState.h"
#include "game/core/GameKey.h"
#include "game/level/LevelDesign.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLook.h"
#include "game/level/WaterSurface.h"

namespace voxelle {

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
  // Named pieces first, so the pieces that need them (a gate its switch)
  // find them whatever the order in the file.
  for (const auto& p : design.pieces)
    if (!p.name.empty()) named_[p.name] = p.build(*this);
  for (const auto& p : design.pieces)
    if (p.name.empty()) p.build(*this);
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
  w->Prepare();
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
