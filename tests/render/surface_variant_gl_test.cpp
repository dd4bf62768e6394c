// Each material kind drawn through the surface variant picked for it must
// look exactly as the one switched program with every part draws it, in
// every shadow mode: a variant that left out a part its draw needs (a
// texture, the shadow taps, the rim, the cut-off of clear pixels) shows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/HeadlessApp.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/geometry/Mesh.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/QualitySettings.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/Texture2D.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"

using namespace voxelle;

namespace {

// A cube with normals, the way the game's meshes come.
std::shared_ptr<RenderMesh> Box(bool blockSkin) {
  auto box = Mesh::MakeBox();
  auto m = std::make_shared<RenderMesh>("Box");
  m->SetVertices(box->vertices());
  m->SetNormals(box->normals());
  m->SetTriangles(box->triangles());
  std::vector<Vec2> uv;
  for (const Vec3& v : box->vertices()) uv.push_back({v.x + 0.5f, v.z + v.y + 0.5f});
  m->SetUV(uv);
  if (blockSkin) m->SetBlockSkin({Rgba(0.9f, 0.8f, 0.7f), Rgba(0.7f, 0.7f, 0.8f), Rgba(0.5f, 0.5f, 0.6f), Rgba(0.3f, 0.3f, 0.3f)});
  return m;
}

// A 4x4 picture of stripes, half of its texels clear: a cut-out.
std::shared_ptr<Texture2D> Stripes(bool withHoles) {
  auto t = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, x % 2 ? Rgba(1, 0.3f, 0.2f, withHoles ? 0.f : 1.f) : Rgba(0.2f, 0.9f, 1));
  t->smooth = false;
  return t;
}

struct Case {
  const char* name;
  std::function<void(Scene&)> build;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

SceneObject* Piece(Scene& scene, Vec3 at, Vec3 scale, std::shared_ptr<Material> m, bool isStatic, bool blockSkin = false) {
  SceneObject* o = scene.CreateObject("piece");
  o->transform().SetPosition(at);
  o->transform().SetLocalScale(scale);
  o->AddComponent<MeshFilter>()->mesh = Box(blockSkin);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(m));
  r->isStatic = isStatic;
  return o;
}

std::shared_ptr<Material> Made(ShaderKind kind, Rgba colour, std::shared_ptr<Texture2D> texture = nullptr) {
  auto m = std::make_shared<Material>(kind);
  m->SetColor(colour);
  m->mainTexture = std::move(texture);
  return m;
}

const Case kCases[] = {
    {"merged static blocks (speckled)",
     [](Scene& s) {
       for (int x = -2; x <= 2; ++x) Piece(s, {float(x), 0, 6}, Vec3::One(), Made(ShaderKind::Lit, Rgba::White()), true, true);
     }},
    {"lit, untextured, moving", [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Lit, Rgba(0.8f, 0.4f, 0.2f)), false); }},
    {"lit, textured", [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Lit, Rgba::White(), Stripes(false)), false); }},
    {"lit, a cut-out texture", [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Lit, Rgba::White(), Stripes(true)), false); }},
    {"lit, nearly clear colour", [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Lit, Rgba(1, 1, 1, 0.001f)), false); }},
    {"lit with a rim",
     [](Scene& s) {
       auto m = Made(ShaderKind::Lit, Rgba(0.3f, 0.5f, 0.9f));
       m->SetColor(Material::kRimColor, Rgba(1.f, 0.9f, 0.7f, 0.75f));
       Piece(s, {0, 0.5f, 5}, Vec3::One(), m, false);
     }},
    {"lit, takes no shadows",
     [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Lit, Rgba::White()), false)->GetComponent<MeshRenderer>()->receiveShadows = false; }},
    {"unlit, static", [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Unlit, Rgba(0.9f, 0.2f, 0.6f)), true); }},
    {"transparent", [](Scene& s) { Piece(s, {0, 0.5f, 5}, {3, 1, 1}, Made(ShaderKind::Transparent, Rgba(0.2f, 0.8f, 0.9f, 0.5f)), false); }},
    {"additive", [](Scene& s) { Piece(s, {0, 0.5f, 5}, Vec3::One(), Made(ShaderKind::Additive, Rgba(0.5f, 0.3f, 0.1f)), false); }},
    {"sprite, textured",
     [](Scene& s) {
       SceneObject* o = s.CreateObject("sprite");
       o->transform().SetPosition({0, 0.5f, 4});
       auto* sprite = o->AddComponent<SpriteRenderer>();
       sprite->sprite = Stripes(true);
       sprite->color = Rgba(1, 1, 0.5f, 0.8f);
     }},
    {"round particles",
     [](Scene& s) {
       SceneObject* o = s.CreateObject("fx");
       o->transform().SetPosition({0, 0.5f, 4});
       auto* ps = o->AddComponent<ParticleSystem>();
       ps->playOnAwake = false;
       ps->radius = 0.8f;
       ps->speedMin = ps->speedMax = 0;
       ps->sizeMin = ps->sizeMax = 0.9f;
       ps->lifetimeMin = ps->lifetimeMax = 10;
       ps->startColor = ps->endColor = Rgba(1, 0.8f, 0.2f);
       ps->material = Made(ShaderKind::Transparent, Rgba::White());
       ps->Emit(6);
     }},
};

class SurfaceVariants : public ::testing::TestWithParam<Case> {
 protected:
  // The case over a lit floor that takes the shadows, with the sun aslant.
  Image Draw(bool switched, ShadowQuality shadows) {
    WindowOptions o;
    o.size = {48, 48};
    o.hidden = true;
    o.fixedFrameTime = 1.f / 60.f;
    o.runtime = HeadlessApp::DefaultOptions();
    WindowApp app(o);
    EXPECT_TRUE(app.ok()) << app.error();
    if (!app.ok()) return {};
    app.renderer().SetSwitchedSurface(switched);
    SceneObject* c = app.scene().CreateObject("cam");
    c->SetTag("MainCamera");
    auto* cam = c->AddComponent<Camera>();
    cam->backgroundColor = Rgba(0.1f, 0.1f, 0.2f);
    c->transform().SetPosition({0, 3, 0});
    c->transform().LookAt({0, 0, 5});
    SceneObject* sun = app.scene().CreateObject("sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadowStrength = 0.8f;
    light->ambientSky = Rgba(0.5f, 0.6f, 0.8f);
    Piece(app.scene(), {0, -0.6f, 6}, {8, 0.2f, 8}, Made(ShaderKind::Lit, Rgba(0.9f, 0.9f, 0.85f)), true);
    GetParam().build(app.scene());
    QualitySettings::SetShadows(shadows);
    app.Step();
    return app.CaptureFrame();
  }
};

TEST_P(SurfaceVariants, DrawAsTheSwitchedProgramDoes) {
  for (const ShadowQuality mode : {ShadowQuality::Disable, ShadowQuality::HardOnly, ShadowQuality::All}) {
    const Image reference = Draw(true, mode), variant = Draw(false, mode);
    ASSERT_EQ(reference.rgb.size(), variant.rgb.size());
    ASSERT_FALSE(reference.rgb.empty());
    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < reference.rgb.size(); ++i) {
      const int d = std::abs(int(reference.rgb[i]) - int(variant.rgb[i]));
      differing += d != 0;
      worst = std::max(worst, d);
    }
    EXPECT_LE(worst, 1) << GetParam().name << ", shadow mode " << int(mode) << ": " << differing << " channels differ";
  }
  QualitySettings::SetShadows(ShadowQuality::All);
}

// A solid voxel box is drawn as its box form: its picture must put every
// voxel's colour where the voxel mesh has it, on every side, turned any way.
TEST(VoxelBoxes, DrawAsTheirVoxelMeshesDo) {
  VoxelGrid grid(4, 4, 4);
  for (int z = 0; z < 4; ++z)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) grid.Set(x, y, z, Rgba(0.2f + 0.2f * float(x), 0.15f + 0.25f * float(y), 0.9f - 0.2f * float(z)));
  const auto voxels = VoxelMesher::Build(grid, {0.5f, {0.5f, 0.5f, 0.5f}, 1.f});
  ASSERT_NE(voxels->boxForm(), nullptr);
  auto plain = std::make_shared<RenderMesh>("Voxels");  // the same mesh without its box form
  plain->SetVertices(voxels->vertices());
  plain->SetNormals(voxels->normals());
  plain->SetColors(voxels->colors());
  plain->SetTriangles(voxels->triangles());
  auto draw = [](const std::shared_ptr<RenderMesh>& mesh, Vec3 turn) {
    WindowOptions o;
    o.size = {64, 64};
    o.hidden = true;
    o.runtime = HeadlessApp::DefaultOptions();
    WindowApp app(o);
    EXPECT_TRUE(app.ok()) << app.error();
    if (!app.ok()) return Image{};
    SceneObject* c = app.scene().CreateObject("cam");
    c->SetTag("MainCamera");
    c->AddComponent<Camera>();
    app.scene().CreateObject("sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});
    SceneObject* box = app.scene().CreateObject("box");
    box->transform().SetPosition({0, 0, 4});
    box->transform().SetEulerAngles(turn);
    box->AddComponent<MeshFilter>()->mesh = mesh;
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    return app.CaptureFrame();
  };
  for (const Vec3 turn : {Vec3{30, 40, 0}, Vec3{-35, 200, 10}, Vec3{150, -60, 20}}) {
    const Image box = draw(voxels, turn), reference = draw(plain, turn);
    ASSERT_EQ(box.rgb.size(), reference.rgb.size());
    int differing = 0, shown = 0;
    for (std::size_t i = 0; i < box.rgb.size(); ++i) {
      differing += std::abs(int(box.rgb[i]) - int(reference.rgb[i])) > 1;
      shown += reference.rgb[i] > 0;
    }
    EXPECT_GT(shown, 600) << "the box fills part of the view";
    // A pixel on an edge may fall to the other side's face.
    EXPECT_LE(differing, 12) << "turned " << turn.x << "," << turn.y << "," << turn.z;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SurfaceVariants, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return "case" + std::to_string(p.index); });

}  // namespace
