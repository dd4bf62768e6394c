#include "game/devtools/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/view/Light.h"
#include "engine/view/LineRenderer.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticlePresets.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/QualitySettings.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/VoxelMesher.h"
#include "game/devtools/DemoBackdrop.h"
#include "game/devtools/DemoMotion.h"

namespace voxelle {

namespace {

// Small colour noise per voxel makes the flat faces read as hand-made.
Rgba Vary(Rgba c, int x, int y, int z, float amount) {
  const unsigned h = static_cast<unsigned>(x * 73856093 ^ y * 19349663 ^ z * 83492791);
  const float f = 1.f + (float(h % 1000u) / 1000.f - 0.5f) * amount;
  return {c.r * f, c.g * f, c.b * f, c.a};
}

std::shared_ptr<RenderMesh> GroundBlock(bool grassTop) {
  constexpr int n = 4;
  VoxelGrid g(n, n, n);
  for (int z = 0; z < n; ++z)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool edge = x == 0 || z == 0 || x == n - 1 || z == n - 1;
        const bool grass = grassTop && (y == n - 1 || (y == n - 2 && edge && (x + z) % 3 == 0));
        g.Set(x, y, z, Vary(grass ? DemoScene::kGrass : DemoScene::kDirt, x, y, z, 0.12f));
      }
  return VoxelMesher::Build(g, {1.f / n, {0.5f, 0.f, 0.5f}, 1.f});
}

std::shared_ptr<RenderMesh> PlayerCube() {
  constexpr int n = 5;
  VoxelGrid g(n, n, n);
  g.Fill(0, 0, 0, n - 1, n - 1, n - 1, Rgba::FromHex(0xFFB347));
  g.Fill(1, n - 1, 1, n - 2, n - 1, n - 2, Rgba::FromHex(0xFFD08A));
  // Eyes on the face toward the camera (−Z).
  g.Set(1, 3, 0, Rgba::FromHex(0x2B2B3A));
  g.Set(3, 3, 0, Rgba::FromHex(0x2B2B3A));
  g.Set(2, 1, 0, Rgba::FromHex(0xE86A5A));
  return VoxelMesher::Build(g, {0.8f / n, {0.5f, 0.f, 0.5f}, 1.f});
}

std::shared_ptr<RenderMesh> Coin() {
  VoxelGrid g(5, 5, 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x - 2) * (x - 2) + (y - 2) * (y - 2) <= 5) g.Set(x, y, 0, Rgba::FromHex(x == 2 && y != 0 && y != 4 ? 0xFFF07A : 0xFFC928));
  return VoxelMesher::Build(g, {0.1f, {0.5f, 0.5f, 0.5f}, 1.f});
}

std::shared_ptr<RenderMesh> Hazard() {
  VoxelGrid g(5, 4, 5);
  g.Fill(1, 0, 1, 3, 1, 3, Rgba::FromHex(0xD9433A));
  g.Set(2, 2, 2, Rgba::FromHex(0xF2F2F2));
  g.Set(2, 3, 2, Rgba::FromHex(0xF2F2F2));
  for (int k = 0; k < 4; ++k) g.Set(k < 2 ? (k == 0 ? 0 : 4) : 2, 1, k < 2 ? 2 : (k == 2 ? 0 : 4), Rgba::FromHex(0xF2F2F2));
  g.Set(1, 1, 0, Rgba::FromHex(0x22222C));
  g.Set(3, 1, 0, Rgba::FromHex(0x22222C));
  return VoxelMesher::Build(g, {0.16f, {0.5f, 0.f, 0.5f}, 1.f});
}

std::shared_ptr<RenderMesh> Plank() {
  VoxelGrid g(8, 1, 4);
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 8; ++x) g.Set(x, 0, z, Vary(Rgba::FromHex(z % 2 ? 0xA0703F : 0xB07D4A), x, 0, z, 0.1f));
  return VoxelMesher::Build(g, {0.125f, {0.5f, 0.f, 0.5f}, 1.f});
}

std::shared_ptr<RenderMesh> FlatBox(Rgba c) {
  VoxelGrid g(1, 1, 1);
  g.Set(0, 0, 0, c);
  return VoxelMesher::Build(g, {1.f, {0.5f, 0.f, 0.5f}, 0.f});
}

// A soft ring, the look of a checkpoint's ground marker.
std::shared_ptr<Texture2D> RingPicture() {
  constexpr int n = 32;
  auto t = std::make_shared<Texture2D>(n, n, Rgba::Clear());
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (float(x) + 0.5f) / n * 2.f - 1.f, dy = (float(y) + 0.5f) / n * 2.f - 1.f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.f - std::fabs(r - 0.72f) * 7.f, 0.f, 1.f);
      t->SetPixel(x, y, Rgba(1, 1, 1, a));
    }
  return t;
}

SceneObject* AddMesh(Scene& scene, const char* name, std::shared_ptr<RenderMesh> mesh, std::shared_ptr<Material> mat,
                     Vec3 pos, bool isStatic) {
  SceneObject* o = scene.CreateObject(name);
  o->transform().SetPosition(pos);
  o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(mat));
  r->isStatic = isStatic;
  return o;
}

}  // namespace

void DemoScene::Build(Scene& scene, const Options& options) {
  QualitySettings::SetShadows(!options.shadows      ? ShadowQuality::Disable
                              : options.softShadows ? ShadowQuality::All
                                                    : ShadowQuality::HardOnly);

  SceneObject* camObj = scene.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 40.f;
  cam->farClipPlane = 300.f;
  cam->backgroundColor = kSkyBottom;
  camObj->transform().SetPosition({-5.f, 10.f, -7.f});
  camObj->transform().LookAt({2.6f, -0.6f, 3.f});
  auto* glitch = camObj->AddComponent<GlitchEffect>();
  glitch->SetColorDrift(options.glitchColorDrift);
  glitch->enabled = options.glitchColorDrift > 0;

  SceneObject* sunObj = scene.CreateObject("Sun");
  sunObj->transform().SetEulerAngles({50.f, 150.f, 0.f});
  sunObj->AddComponent<Light>();

  SceneObject* back = scene.CreateObject("Backdrop");
  auto backMat = std::make_shared<Material>(ShaderKind::Sky, "Backdrop");
  backMat->mainTexture = std::make_shared<Texture2D>(Texture2D::VerticalGradient(64, kSkyTop, kSkyBottom));
  auto backMesh = std::make_shared<RenderMesh>("MyOwnObject");
  back->AddComponent<MeshFilter>()->mesh = backMesh;
  auto* backRenderer = back->AddComponent<MeshRenderer>();
  backRenderer->SetSharedMaterial(backMat);
  backRenderer->castShadows = backRenderer->receiveShadows = false;
  auto* fit = back->AddComponent<DemoBackdrop>();
  fit->camera = cam;
  fit->mesh = backMesh;
  fit->Fit();

  // The level: '#' ground, '~' water, 'E' exit, 'S' start, 'C' coin on ground, 'H' hazard.
  static const char* kRows[] = {
      "##S###", "######", "##H#C#", "~~~~~~", "~~~~~~", "###E##", "######",
  };
  auto lit = std::make_shared<Material>(ShaderKind::Lit, "Blocks");
  auto water = std::make_shared<Material>(ShaderKind::Transparent, "Water");
  water->SetColor(kWater);
  auto exitMat = std::make_shared<Material>(ShaderKind::Unlit, "Exit");
  exitMat->SetColor(Rgba::FromHex(0xFFE88A));
  const auto grass = GroundBlock(true);
  const auto dirt = GroundBlock(false);
  const auto waterBox = FlatBox(Rgba::White());
  const auto exitTop = FlatBox(Rgba::White());
  for (int z = 0; z < 7; ++z)
    for (int x = 0; x < 6; ++x) {
      const char c = kRows[6 - z][x];
      const Vec3 cell{float(x), -1.f, float(z)};
      if (c == '~') continue;
      AddMesh(scene, "Block", grass, lit, cell, true);
      AddMesh(scene, "Block", dirt, lit, cell + Vec3{0, -1.f, 0}, true);
      if (c == 'E') {
        SceneObject* e = AddMesh(scene, "Exit", exitTop, exitMat, cell + Vec3{0, 1.f, 0}, true);
        e->transform().SetLocalScale({0.8f, 0.06f, 0.8f});
        SceneObject* marker = scene.CreateObject("ExitMarker");
        marker->transform().SetPosition(cell + Vec3{0, 1.1f, 0});
        ParticlePresets::ExitMarker(*marker->AddComponent<ParticleSystem>());
      } else if (c == 'S') {
        AddMesh(scene, "Player", PlayerCube(), lit, cell + Vec3{0, 1.f, 0}, false);
      } else if (c == 'C') {
        // Coins glow a little: unlit, they read as gold from any side.
        auto gold = std::make_shared<Material>(ShaderKind::Unlit, "Coin");
        SceneObject* coin = AddMesh(scene, "Coin", Coin(), gold, cell + Vec3{0, 1.5f, 0}, false);
        coin->transform().SetEulerAngles({0.f, -10.f, 0.f});  // faces the camera about half a second in
        auto* spin = coin->AddComponent<DemoMotion>();
        spin->spinDegreesPerSecond = 90.f;
        spin->from = cell + Vec3{0, 1.5f, 0};
        spin->bobHeight = 0.08f;
      } else if (c == 'H') {
        AddMesh(scene, "Hazard", Hazard(), lit, cell + Vec3{0, 1.f, 0}, false);
      }
    }

  // One box for the whole channel: no inner faces show through the water.
  SceneObject* pool = AddMesh(scene, "Water", waterBox, water, {2.5f, -1.85f, 2.5f}, false);
  pool->transform().SetLocalScale({6.f, 1.6f, 2.f});
  pool->GetComponent<MeshRenderer>()->castShadows = false;

  SceneObject* mover = AddMesh(scene, "Mover", Plank(), lit, {1.f, -0.2f, 2.5f}, false);
  mover->transform().SetLocalScale({2.f, 1.f, 1.6f});
  auto* slide = mover->AddComponent<DemoMotion>();
  slide->from = {0.5f, -0.2f, 2.5f};
  slide->to = {4.5f, -0.2f, 2.5f};
  slide->travelSeconds = 3.f;

  // A checkpoint marker on the ground and the beam of a switch to the mover.
  SceneObject* marker = scene.CreateObject("CheckpointMarker");
  marker->transform().SetPosition({1.f, 0.02f, 5.f});
  marker->transform().SetEulerAngles({90.f, 0.f, 0.f});
  auto* ring = marker->AddComponent<SpriteRenderer>();
  ring->sprite = RingPicture();
  ring->color = Rgba::FromHex(0x5BE0FF);
  ring->size = {0.9f, 0.9f};
  SceneObject* beam = scene.CreateObject("SwitchBeam");
  auto* line = beam->AddComponent<LineRenderer>();
  line->positions = {{5.f, 0.05f, 4.f}, {5.f, 0.6f, 4.f}, {4.5f, 0.4f, 2.5f}};
  line->widthMultiplier = 0.08f;
  line->sortingOrder = 1;
  line->SetColor(Rgba(1, 1, 0, 150.f / 255.f));

  if (options.rain || options.snow) {
    SceneObject* weather = scene.CreateObject("Weather");
    weather->transform().SetPosition({2.5f, 9.f, 3.f});
    auto* ps = weather->AddComponent<ParticleSystem>();
    if (options.rain)
      ParticlePresets::Rain(*ps);
    else
      ParticlePresets::Snow(*ps);
    // Weather starts as if it had been falling for a while.
    ps->Play();
    for (int i = 0; i < 240; ++i) ps->Simulate(1.f / 30.f);
  }
}

}  // namespace voxelle
