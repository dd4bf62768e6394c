#include "game/ui/MenuDiorama.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/level/LevelLook.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {
// The cube walks the rim of a 4 × 4 island: four tips along each side.
constexpr int kSide = 4;
constexpr int kTips = kSide * 4;
const Vec3 kDirections[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};

SceneObject* Visible(SceneObject* parent, const char* name, Vec3 at, std::shared_ptr<RenderMesh> mesh, LevelLook& look) {
  SceneObject* o = parent->CreateChild(name);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(look.LitMaterial());
  return o;
}
}  // namespace

MenuDiorama* MenuDiorama::Install(Camera& camera, LevelLook& look) {
  SceneObject* stage = camera.gameObject().CreateChild("MenuDiorama");
  // In the middle: between the title and Play on a tall screen, between
  // the title and the buttons on a wide one; tipped toward the eye.
  stage->transform().SetLocalPosition({0, -0.6f, 19});
  stage->transform().SetLocalRotation(Quat::Euler(-28, 35, 0));
  SceneObject* island = stage->CreateChild("Island");
  for (int x = 0; x <= kSide; ++x)
    for (int z = 0; z <= kSide; ++z) {
      const bool rim = x == 0 || z == 0 || x == kSide || z == kSide;
      const Vec3 at{float(x) - kSide * 0.5f, -1, float(z) - kSide * 0.5f};
      Visible(island, "Block", at, look.Block(rim ? "grass" : "dirt"), look);
      Visible(island, "Soil", at - Vec3{0, 1, 0}, look.Block("dirt"), look);
    }
  Visible(island, "Exit", {0, -1 + 0.02f, 0}, look.Block("exit"), look);
  Visible(island, "Coin", {0, 0.2f, 0}, look.Coin(), look);
  auto* d = stage->AddComponent<MenuDiorama>();
  d->stage_ = stage;
  d->cube_ = Visible(stage, "Cube", CubeCentre(0, d->rollSeconds, d->restSeconds), look.Block("ice"), look);
  // Lit as the player's cube is, so it reads the same.
  d->cube_->GetComponent<MeshRenderer>()->material().SetColor(Material::kRimColor, Rgba(1.f, 0.93f, 0.75f, 0.75f));
  return d;
}

Vec3 MenuDiorama::CubeCentre(float t, float roll, float rest, Quat* rotation) {
  const float step = roll + rest;
  const int done = int(std::floor(t / step));
  const float into = t - float(done) * step;
  const float k = into >= roll ? 1.f : into / roll;
  const float a = 90.f * (k * k * (3 - 2 * k));  // eased tip
  const int tip = done % kTips;
  const Vec3 d = kDirections[tip / kSide];
  // Where this tip starts: the rim's corner for its side, plus the tips made along it.
  Vec3 start{-kSide * 0.5f, 0, -kSide * 0.5f};
  for (int s = 0; s < tip / kSide; ++s) start = start + kDirections[s] * float(kSide);
  start = start + d * float(tip % kSide);
  const Vec3 up{0, 1, 0};
  const Vec3 pivot = start + d * 0.5f - up * 0.5f;
  // The axis that tips the top toward d: halfway over, the centre stands straight above the edge.
  Vec3 axis = Vec3::Cross(d, up);
  if ((Quat::AngleAxis(45, axis) * (up - d)).y < 1.2f) axis = axis * -1.f;
  const Quat turn = Quat::AngleAxis(a, axis);
  if (rotation) *rotation = turn;
  return pivot + turn * (start - pivot);
}

void MenuDiorama::Update() {
  const UIManager* ui = UIManager::instance;
  const bool menu = ui && ui->main && ui->main->activeInHierarchy() && GameManager::gameState == GameState::None;
  SceneObject* island = stage_ ? &stage_->transform().GetChild(0)->gameObject() : nullptr;
  if (island) island->SetActive(menu);
  if (cube_) cube_->SetActive(menu);
  if (!menu || !cube_) return;
  clock_ += DeltaTime();
  Quat turn;
  cube_->transform().SetLocalPosition(CubeCentre(clock_, rollSeconds, restSeconds, &turn));
  cube_->transform().SetLocalRotation(turn);
}

}  // namespace voxelle
