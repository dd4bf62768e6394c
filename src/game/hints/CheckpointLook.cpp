#include "game/hints/CheckpointLook.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/Texture2D.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"
#include "game/level/ObjectMove.h"

namespace voxelle {

namespace {

constexpr Rgba kGold{1.f, 0.82f, 0.25f, 1.f};

// A ring: the checkpoint writes its colours at full intensity, so any
// cover at all shows solid white, and only the ring's shape carries.
std::shared_ptr<Texture2D> Ring(int size) {
  auto tex = std::make_shared<Texture2D>(size, size, Rgba::Clear());
  const float c = float(size - 1) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(float(x) - c, float(y) - c) / c;  // 0 centre, 1 edge
      const float a = std::clamp(1.f - std::fabs(d - 0.8f) / 0.12f, 0.f, 1.f);
      if (a > 0) tex->SetPixel(x, y, {kGold.r, kGold.g, kGold.b, a});
    }
  return tex;
}

// An arrow seen from any side: a square shaft over a stepped point, tip down.
std::shared_ptr<RenderMesh> Arrow() {
  VoxelGrid g(6, 10, 6);
  const Rgba light{1.f, 0.9f, 0.45f, 1.f};
  g.Fill(2, 5, 2, 3, 9, 3, light);
  g.Fill(0, 4, 0, 5, 4, 5, kGold);
  g.Fill(1, 3, 1, 4, 3, 4, kGold);
  g.Fill(1, 2, 1, 4, 2, 4, kGold);
  g.Fill(2, 1, 2, 3, 1, 3, kGold);
  g.Fill(2, 0, 2, 3, 0, 3, light);
  VoxelMesher::Options o;
  o.voxelSize = 0.07f;
  o.occlusionStrength = 0.5f;
  return VoxelMesher::Build(g, o);
}

}  // namespace

void CheckpointLook::Dress(SceneObject& checkpoint) {
  SceneObject* ground = checkpoint.CreateChild("GuidePointerGround");
  ground->transform().SetLocalPosition({0, -0.47f, 0});
  ground->transform().SetLocalEulerAngles({90, 0, 0});
  auto* sprite = ground->AddComponent<SpriteRenderer>();
  sprite->sprite = Ring(64);
  sprite->size = {0.9f, 0.9f};
  sprite->color = Rgba::Clear();
  sprite->enabled = false;
  sprite->castShadows = false;

  SceneObject* pointer = checkpoint.CreateChild("GuidePointer");
  pointer->transform().SetLocalPosition({0, 0.15f, 0});
  pointer->AddComponent<MeshFilter>()->mesh = Arrow();
  auto* r = pointer->AddComponent<MeshRenderer>();
  auto m = std::make_shared<Material>(ShaderKind::Transparent, "CheckpointPointer");
  m->SetColor(Rgba::Clear());
  r->SetSharedMaterial(std::move(m));
  r->enabled = false;
  r->castShadows = false;
  auto* spin = pointer->AddComponent<ObjectRotation>();
  spin->speed = 120;
  spin->SetEnabled(false);
}

}  // namespace voxelle
