// Draws tiny scenes through the real GL renderer (SDL's offscreen driver
// and Mesa's software rasterizer) and reads the pixels back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "PngReader.h"
#include "engine/app/HeadlessApp.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/render/Gl.h"
#include "engine/render/OffscreenWarmup.h"
#include "engine/share/PngEncoder.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/LineRenderer.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/QualitySettings.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/VoxelMesher.h"
#include "engine/math/Mathf.h"
#include "engine/view/Texture2D.h"

using namespace voxelle;

namespace {

struct Pixel {
  int r, g, b;
};

Pixel At(const Image& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 3;
  return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}
int Luma(Pixel p) { return p.r + p.g + p.b; }

// A cube as game code may make one by hand: corners and triangles only,
// no normals or colours.
std::shared_ptr<RenderMesh> Cube() {
  auto box = Mesh::MakeBox();
  auto cube = std::make_shared<RenderMesh>("Cube");
  cube->SetVertices(box->vertices());
  cube->SetTriangles(box->triangles());
  return cube;
}

class GlScene : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.size = {64, 64};
    o.hidden = true;
    o.fixedFrameTime = 1.f / 60.f;
    o.runtime = HeadlessApp::DefaultOptions();
    app = std::make_unique<WindowApp>(o);
    ASSERT_TRUE(app->ok()) << app->error();
    SceneObject* c = app->scene().CreateObject("cam");
    c->SetTag("MainCamera");
    cam = c->AddComponent<Camera>();
    cam->backgroundColor = Rgba(0, 0, 0);
    cam->fieldOfView = 60;
  }

  MeshRenderer* Add(Vec3 pos, Vec3 scale, Rgba color, ShaderKind kind, bool isStatic) {
    SceneObject* o = app->scene().CreateObject("box");
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->mesh = cube;
    auto* r = o->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(kind);
    m->SetColor(color);
    r->SetSharedMaterial(m);
    r->isStatic = isStatic;
    return r;
  }

  std::unique_ptr<WindowApp> app;
  Camera* cam = nullptr;
  std::shared_ptr<RenderMesh> cube = Cube();
};

}  // namespace

TEST_F(GlScene, CaptureIsTopRowFirstAndShowsTheMeshOverTheBackground) {
  // A red slab filling the upper half of the view, nothing below.
  Add({0, 1.5f, 5}, {8, 3, 0.1f}, Rgba(1, 0, 0), ShaderKind::Unlit, false);
  const Image img = app->CaptureFrame();
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 64);
  const Pixel top = At(img, 32, 4), bottom = At(img, 32, 60);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.g + top.b, 20);
  EXPECT_LT(Luma(bottom), 10) << "the lower half is the black background";
}

TEST_F(GlScene, APartOfTheScreenIsReadAsThatPartOfTheWholeCapture) {
  // Colours that differ across the screen both ways: a red slab up and to
  // the left, a blue one down and to the right.
  Add({-1, 1, 5}, {2, 2, 0.1f}, Rgba(1, 0, 0), ShaderKind::Unlit, false);
  Add({1.2f, -0.8f, 5}, {2, 1.5f, 0.1f}, Rgba(0, 0, 1), ShaderKind::Unlit, false);
  const ScreenCapture::Area areas[] = {{0, 24, 40, 40}, {20, 0, 44, 31}, {3, 5, 7, 9}, {50, 50, 30, 30}};
  std::vector<Image> parts(std::size(areas));
  Image whole;
  app->renderer().RequestCapture([&](const Image& i) { whole = i; });
  for (std::size_t k = 0; k < std::size(areas); ++k)
    app->renderer().RequestCapture(areas[k], [&parts, k](const Image& i) { parts[k] = i; });
  app->Step();
  ASSERT_EQ(whole.width, 64);
  for (std::size_t k = 0; k < std::size(areas); ++k) {
    const ScreenCapture::Area a = areas[k].On(64, 64);
    const Image expected = whole.Region(a.x, a.y, a.width, a.height);
    EXPECT_EQ(parts[k].width, expected.width) << k;
    EXPECT_EQ(parts[k].height, expected.height) << k;
    EXPECT_TRUE(parts[k].rgb == expected.rgb) << "area " << k << " differs from that part of the whole screen";
  }
  int reds = 0, blues = 0;
  for (std::size_t i = 0; i + 2 < whole.rgb.size(); i += 3) reds += whole.rgb[i] > 200, blues += whole.rgb[i + 2] > 200;
  EXPECT_GT(reds, 100);
  EXPECT_GT(blues, 100);
}

TEST_F(GlScene, TheSkyShowsOnlyWhereNothingElseIsWhateverItsDepth) {
  // The sky wall stands nearer than both slabs and is added first; it must
  // still end up behind them, and the sun leaves its colour alone.
  app->scene().CreateObject("sun")->AddComponent<Light>()->intensity = 3.f;
  Add({0, 0, 3}, {20, 20, 0.1f}, Rgba(0, 0, 1), ShaderKind::Sky, false);
  Add({0, 13, 30}, {100, 6, 0.1f}, Rgba(1, 0, 0), ShaderKind::Unlit, false);
  Add({0, -2.5f, 4}, {20, 3, 0.1f}, Rgba(0, 1, 0), ShaderKind::Lit, true);
  const Image img = app->CaptureFrame();
  const Pixel far = At(img, 32, 8), gap = At(img, 32, 30), near = At(img, 32, 58);
  EXPECT_GT(far.r, 200) << "the far slab";
  EXPECT_LT(far.b, 20) << "the far slab";
  EXPECT_GT(near.g, 60) << "the near block";
  EXPECT_LT(near.b, 20) << "the near block";
  EXPECT_EQ(gap.b, 255) << "the sky between them, at its own colour";
  EXPECT_LT(gap.r + gap.g, 10);
}

// A one-column gradient behind the level is drawn as bands of vertex
// colours; the picture must come out as sampling the gradient draws it
// (here a two-column copy, which is sampled), top at the top.
TEST_F(GlScene, AGradientSkyLooksAsTheSampledGradientDoes) {
  auto wall = std::make_shared<RenderMesh>("Backdrop");
  wall->SetVertices({{12, 12, 10}, {-12, 12, 10}, {12, -12, 10}, {-12, -12, 10}});
  wall->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  wall->SetTriangles({0, 3, 1, 0, 2, 3});
  const Rgba top(0.1f, 0.3f, 0.9f), bottom(0.95f, 0.8f, 0.2f);
  auto draw = [&](int columns) {
    auto picture = std::make_shared<Texture2D>(columns, 16);
    for (int x = 0; x < columns; ++x)
      for (int y = 0; y < 16; ++y) picture->SetPixel(x, y, Mathf::Lerp(top, bottom, float(y) / 15.f));
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->mainTexture = picture;
    SceneObject* o = app->scene().CreateObject("sky");
    o->AddComponent<MeshFilter>()->mesh = wall;
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(sky);
    const Image img = app->CaptureFrame();
    app->scene().Destroy(o);
    app->Step();
    return img;
  };
  const Image banded = draw(1), sampled = draw(2);
  ASSERT_EQ(banded.rgb.size(), sampled.rgb.size());
  int worst = 0;
  for (std::size_t i = 0; i < banded.rgb.size(); ++i) worst = std::max(worst, std::abs(int(banded.rgb[i]) - int(sampled.rgb[i])));
  EXPECT_LE(worst, 1) << "the bands and the sampled picture differ by rounding at most";
  // The wall spans 2.4x the view's height: the view sees its middle, bluer above.
  EXPECT_LT(At(banded, 32, 2).r + 40, At(banded, 32, 61).r);
  EXPECT_GT(At(banded, 32, 2).b, At(banded, 32, 61).b + 40);
}

// The bands are built once and kept while the sky stays as it is; a
// repainted picture, a new one, or a new quad must show on the next frame.
TEST_F(GlScene, ASkyRepaintedOrReplacedShowsOnTheNextFrame) {
  const Rgba blue(0.1f, 0.2f, 0.9f), yellow(0.95f, 0.85f, 0.1f);
  auto column = [](Rgba top, Rgba bottom) { return std::make_shared<Texture2D>(Texture2D::VerticalGradient(16, top, bottom)); };
  auto quad = [](bool upright) {
    auto wall = std::make_shared<RenderMesh>("Backdrop");
    wall->SetVertices({{12, 12, 10}, {-12, 12, 10}, {12, -12, 10}, {-12, -12, 10}});
    if (upright)
      wall->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    else
      wall->SetUV({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    wall->SetTriangles({0, 3, 1, 0, 2, 3});
    return wall;
  };
  struct Case {
    const char* what;
    std::function<void(Material&, MeshFilter&)> change;
  };
  const Case cases[] = {
      {"the picture repainted", [&](Material& m, MeshFilter&) {
         m.mainTexture->CopyFrom(*column(yellow, blue), 0, 0);
       }},
      {"a new picture", [&](Material& m, MeshFilter&) { m.mainTexture = column(yellow, blue); }},
      {"the quad turned upside down", [&](Material&, MeshFilter& f) { f.mesh = quad(false); }},
  };
  for (const Case& c : cases) {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->mainTexture = column(blue, yellow);
    SceneObject* o = app->scene().CreateObject("sky");
    auto* filter = o->AddComponent<MeshFilter>();
    filter->mesh = quad(true);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(sky);
    const Image before = app->CaptureFrame();
    EXPECT_GT(At(before, 32, 2).b, At(before, 32, 2).r + 60) << c.what << ": blue above at first";
    c.change(*sky, *filter);
    const Image after = app->CaptureFrame();
    EXPECT_GT(At(after, 32, 2).r, At(after, 32, 2).b + 60) << c.what << ": yellow above once changed";
    app->scene().Destroy(o);
    app->Step();
  }
}

TEST_F(GlScene, StaticBlocksAreOneInstancedDrawAndRebuildOnlyOnChange) {
  for (int i = 0; i < 50; ++i) Add({float(i % 10) - 4.5f, float(i / 10) - 2.f, 12}, Vec3::One() * 0.8f, Rgba::White(), ShaderKind::Lit, true);
  MeshRenderer* mover = Add({0, 0, 8}, Vec3::One(), Rgba::Red(), ShaderKind::Lit, false);
  app->Step();
  const auto& stats = app->renderer().stats();
  EXPECT_EQ(stats.instancedObjects, 50);
  EXPECT_EQ(stats.individualObjects, 1);
  EXPECT_EQ(app->renderer().staticBatches().batches().size(), 1u);
  const int rebuilds = app->renderer().staticBatches().rebuilds();
  mover->transform().SetPosition({1, 0, 8});
  app->Step();
  EXPECT_EQ(app->renderer().staticBatches().rebuilds(), rebuilds) << "a moving mesh leaves the batches alone";
  app->scene().FindObjectsOfType<MeshRenderer>()[3]->material().SetColor(Rgba::Green());
  app->Step();
  EXPECT_EQ(app->renderer().staticBatches().rebuilds(), rebuilds + 1) << "a recoloured block rebuilds its batch";
  EXPECT_EQ(app->renderer().staticBatches().batches().size(), 1u) << "material instances still share the batch";
}

// Plain unit blocks on whole cells (a mesh with a block skin) become chunk
// meshes; a turned, scaled or off-grid copy stays instanced, and so does
// any other mesh. Recolouring another mesh leaves the chunks as they are.
TEST_F(GlScene, StaticUnitBlocksAreMergedIntoChunksAndTheRestInstanced) {
  auto block = Cube();
  block->SetNormals(Mesh::MakeBox()->normals());
  block->SetBlockSkin({Rgba::White(), Rgba::White(), Rgba::White(), Rgba::White()});
  std::swap(cube, block);
  // Cells 0..6 by 10..14: one chunk of 16 cells.
  cam->transform().SetPosition({3, 0, 0});
  for (int x = 0; x <= 6; ++x)
    for (int z = 10; z <= 14; ++z) Add({float(x), -2, float(z)}, Vec3::One(), Rgba::White(), ShaderKind::Lit, true);
  Add({3.5f, -1, 12}, Vec3::One(), Rgba::White(), ShaderKind::Lit, true);     // off the grid
  Add({4, -1, 12}, Vec3::One() * 0.5f, Rgba::White(), ShaderKind::Lit, true);  // scaled
  std::swap(cube, block);
  MeshRenderer* other = Add({3, 2, 12}, Vec3::One(), Rgba::Red(), ShaderKind::Lit, true);
  app->Step();
  const StaticBatches& batches = app->renderer().staticBatches();
  EXPECT_EQ(batches.mergedBlocks(), 35);
  EXPECT_EQ(batches.chunkCount(), 1);
  ASSERT_EQ(batches.batches().size(), 3u) << "one chunk, the two odd blocks, the other mesh";
  // 35 tops and bottoms, the rim's 24 sides.
  EXPECT_EQ(batches.batches()[0].mesh->triangles().size(), std::size_t(35 * 2 + 24) * 6);
  const Image img = app->CaptureFrame();
  EXPECT_GT(Luma(At(img, 32, 44)), 60) << "the merged floor is drawn and lit";
  const int rebuilds = batches.rebuilds();
  const auto chunk = batches.batches()[0].mesh;
  other->material().SetColor(Rgba::Green());
  app->Step();
  EXPECT_EQ(batches.rebuilds(), rebuilds + 1);
  EXPECT_EQ(batches.chunkCount(), 1);
  EXPECT_EQ(batches.batches()[0].mesh, chunk) << "the chunks are not built again";
}

// Moving pieces that share a mesh and a material go in one instanced draw
// per material; each still stands where it is, in its material's colour,
// however the scene lists them.
TEST_F(GlScene, MovingPiecesSharingAMeshAreDrawnTogetherEachWhereItStands) {
  auto red = std::make_shared<Material>(ShaderKind::Unlit), green = std::make_shared<Material>(ShaderKind::Unlit);
  red->SetColor(Rgba(1, 0, 0));
  green->SetColor(Rgba(0, 1, 0));
  struct Piece {
    float x, y, z;
    bool isRed;
  };
  const Piece pieces[] = {{-2, 1.5f, 8, true}, {0, 1.5f, 9, false}, {2, 1.5f, 7, true},
                          {-2, -1.5f, 7, false}, {0, -1.5f, 8, true}, {2, -1.5f, 9, false}};
  for (const Piece& p : pieces) Add({p.x, p.y, p.z}, Vec3::One(), Rgba::White(), ShaderKind::Unlit, false)->SetSharedMaterial(p.isRed ? red : green);
  const Image img = app->CaptureFrame();
  const auto& stats = app->renderer().stats();
  EXPECT_EQ(stats.drawCalls, 2) << "one draw per material";
  EXPECT_EQ(stats.instancedObjects, 6);
  EXPECT_EQ(stats.individualObjects, 0);
  for (const Piece& p : pieces) {
    const Vec3 at = cam->WorldToScreenPoint({p.x, p.y, p.z - 0.5f});
    const Pixel px = At(img, int(at.x), 63 - int(at.y));
    EXPECT_GT(p.isRed ? px.r : px.g, 200) << p.x << "," << p.y;
    EXPECT_LT(p.isRed ? px.g : px.r, 20) << p.x << "," << p.y;
  }
  EXPECT_LT(Luma(At(img, 32, 32)), 10) << "nothing between the rows";
}

TEST_F(GlScene, ShadowSwitchDarkensTheGroundUnderACaster) {
  // Looking straight down on a white floor; the sun comes in at 45° along +X.
  cam->transform().SetPosition({0, 10, 0});
  cam->transform().SetEulerAngles({90, 0, 0});
  MeshRenderer* floor = Add({0, 0, 0}, {12, 0.2f, 12}, Rgba::White(), ShaderKind::Lit, true);
  // Two casters with one mesh and material: they go into the map together.
  std::shared_ptr<Material> shared;
  for (const float z : {-2.5f, 2.5f}) {
    MeshRenderer* caster = Add({0, 3, z}, {1.5f, 1.5f, 1.5f}, Rgba::White(), ShaderKind::Lit, false);
    if (!shared) shared = caster->sharedMaterial();
    caster->SetSharedMaterial(shared);
  }
  SceneObject* sun = app->scene().CreateObject("sun");
  sun->transform().SetEulerAngles({45, 90, 0});
  sun->AddComponent<Light>()->shadowStrength = 1.f;
  // Each shadow lands about 3 units toward +X: right of the centre on screen.
  struct Spot {
    int x, y;
  };
  std::vector<Spot> spots;
  for (const float z : {-2.5f, 2.5f}) {
    const Vec3 s = cam->WorldToScreenPoint({2.9f, 0.1f, z});
    spots.push_back({int(s.x), 64 - 1 - int(s.y)});
  }

  const ShadowQuality modes[] = {ShadowQuality::Disable, ShadowQuality::HardOnly, ShadowQuality::All};
  for (const Spot& spot : spots) {
    int luma[3] = {};
    for (int i = 0; i < 3; ++i) {
      QualitySettings::SetShadows(modes[i]);
      const Image img = app->CaptureFrame();
      luma[i] = Luma(At(img, spot.x, spot.y));
      EXPECT_EQ(app->renderer().stats().shadowPass, i > 0);
    }
    EXPECT_LT(luma[1], luma[0] * 3 / 4) << "hard shadows darken the spot at " << spot.x << "," << spot.y;
    EXPECT_LT(luma[2], luma[0] * 3 / 4) << "soft shadows darken the spot at " << spot.x << "," << spot.y;
    floor->receiveShadows = false;
    EXPECT_EQ(Luma(At(app->CaptureFrame(), spot.x, spot.y)), luma[0]) << "a floor that takes no shadows stays lit";
    floor->receiveShadows = true;
  }
}

// WebGL refuses a draw whose plain sampler meets a comparing depth texture,
// so the shadow map must never be left where the pictures are sampled; an
// untextured scene rebinds nothing there that would hide it.
TEST_F(GlScene, TheShadowMapIsNeverLeftOnThePicturesUnit) {
  Add({0, 0, 0}, {12, 0.2f, 12}, Rgba::White(), ShaderKind::Lit, true);
  Add({0, 3, 0}, {1.5f, 1.5f, 1.5f}, Rgba::White(), ShaderKind::Lit, false);
  app->scene().CreateObject("sun")->AddComponent<Light>()->shadowStrength = 1.f;
  for (const ShadowQuality mode : {ShadowQuality::HardOnly, ShadowQuality::All, ShadowQuality::Disable}) {
    QualitySettings::SetShadows(mode);
    app->CaptureFrame();
    glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLint compare = GL_NONE;
    if (bound != 0) glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    EXPECT_NE(compare, GL_COMPARE_REF_TO_TEXTURE) << "a comparing depth texture on unit 0 after a frame";
  }
}

TEST_F(GlScene, ColourDriftPartsTheRedAndBlueChannelsOnlyWhileEnabled) {
  // Left half red, right half blue; drift smears them into each other.
  Add({-2, 0, 5}, {4, 8, 0.1f}, Rgba(1, 0, 0), ShaderKind::Unlit, true);
  Add({2, 0, 5}, {4, 8, 0.1f}, Rgba(0, 0, 1), ShaderKind::Unlit, true);
  auto* glitch = cam->gameObject().AddComponent<GlitchEffect>();
  auto magenta = [](const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += At(img, x, y).r > 128 && At(img, x, y).b > 128;
    return n;
  };
  const Image plain = app->CaptureFrame();
  EXPECT_EQ(magenta(plain), 0);
  glitch->SetColorDrift(1.f);
  const Image off = app->CaptureFrame();
  EXPECT_EQ(off.rgb, plain.rgb) << "a disabled effect keeps its value but shows nothing";
  glitch->enabled = true;
  const Image drifted = app->CaptureFrame();
  EXPECT_TRUE(app->renderer().stats().glitchPass);
  EXPECT_GT(magenta(drifted), 0);
}

TEST_F(GlScene, WarmingTheEffectUpBetweenFramesLeavesEveryFrameAndTheEffectAsTheyWere) {
  // Depth matters here (a near green box over a far red one), there is a
  // blended box, and the effect waits, enabled but at no strength.
  Add({0, 0, 8}, {6, 6, 0.1f}, Rgba(1, 0, 0), ShaderKind::Unlit, true);
  Add({0, 0, 5}, {2, 2, 2}, Rgba(0, 1, 0), ShaderKind::Lit, false);
  Add({1.5f, 1.5f, 4}, {1, 1, 1}, Rgba(0, 0, 1, 0.5f), ShaderKind::Transparent, false);
  app->scene().CreateObject("sun")->AddComponent<Light>();
  auto* glitch = cam->gameObject().AddComponent<GlitchEffect>();
  glitch->enabled = true;
  // The background changes every frame, so a frame drawn only in part
  // would keep some of the last one.
  const Rgba backgrounds[2] = {Rgba(0, 0, 0), Rgba(0.2f, 0.3f, 0.4f)};
  std::vector<Image> before;
  for (const Rgba bg : backgrounds) {
    cam->backgroundColor = bg;
    before.push_back(app->CaptureFrame());
  }
  const Image& first = before[0];
  const int draws = app->renderer().stats().drawCalls;
  // Long enough for the quiet wait and every step after it.
  for (int f = 0; f < OffscreenWarmup::kQuietFrames + 20; ++f) {
    cam->backgroundColor = backgrounds[f % 2];
    const Image img = app->CaptureFrame();
    ASSERT_EQ(img.rgb, before[std::size_t(f % 2)].rgb) << "frame " << f << " is not the scene as drawn before";
    ASSERT_EQ(app->renderer().stats().drawCalls, draws) << "frame " << f;
  }
  cam->backgroundColor = backgrounds[0];
  // A shake far below a pixel: the effect shows the scene as it is, drawn
  // into its own target (colour and depth) after the probes drew into
  // theirs.
  glitch->SetHorizontalShake(1e-6f);
  const Image shown = app->CaptureFrame();
  ASSERT_TRUE(app->renderer().stats().glitchPass);
  int worst = 0;
  for (std::size_t i = 0; i < shown.rgb.size(); ++i) worst = std::max(worst, std::abs(int(shown.rgb[i]) - int(first.rgb[i])));
  EXPECT_LE(worst, 2) << "the effect at no strength after the warm-up";
}

TEST_F(GlScene, ScreenshotsSurviveAPngRoundTrip) {
  Add({0, 0, 5}, {2, 2, 2}, Rgba(0.2f, 0.6f, 1.f), ShaderKind::Unlit, false);
  const Image img = app->CaptureFrame();
  const auto path = std::filesystem::temp_directory_path() / ("voxelle_png_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(PngEncoder::Write(path, img, &error)) << error;
  const Image back = voxelle::testing::ReadPng(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(back.width, img.width);
  EXPECT_EQ(back.height, img.height);
  EXPECT_EQ(back.rgb, img.rgb);
  EXPECT_TRUE(PngEncoder::Encode(Image{}).empty());
}

TEST(GlFlavours, DesktopGlDrawsWhatGlEsDraws) {
  auto draw = [] {
    WindowOptions o;
    o.size = {48, 48};
    o.hidden = true;
    o.runtime = HeadlessApp::DefaultOptions();
    WindowApp app(o);
    EXPECT_TRUE(app.ok()) << app.error();
    if (!app.ok()) return std::pair{GlFlavour::Es3, Image{}};
    SceneObject* c = app.scene().CreateObject("cam");
    c->SetTag("MainCamera");
    c->AddComponent<Camera>();
    c->transform().SetPosition({0, 2, -4});
    c->transform().LookAt({0, 0, 0});
    app.scene().CreateObject("sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});
    SceneObject* box = app.scene().CreateObject("box");
    box->AddComponent<MeshFilter>()->mesh = Cube();
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    return std::pair{app.window().flavour(), app.CaptureFrame()};
  };
  const auto [esFlavour, es] = draw();
  setenv("VOXELLE_GL", "desktop", 1);
  const auto [deskFlavour, desk] = draw();
  unsetenv("VOXELLE_GL");
  EXPECT_EQ(esFlavour, GlFlavour::Es3);
  EXPECT_EQ(deskFlavour, GlFlavour::Desktop33);
  ASSERT_EQ(es.rgb.size(), desk.rgb.size());
  int differing = 0;
  for (std::size_t i = 0; i < es.rgb.size(); ++i) differing += std::abs(int(es.rgb[i]) - int(desk.rgb[i])) > 2;
  EXPECT_LT(differing, int(es.rgb.size() / 100)) << "same shaders, same picture";
}

TEST_F(GlScene, SpritesLinesAndParticlesDrawWhereTheyStand) {
  // Camera at the origin looking along +Z: a red sprite up left, a green
  // line across the bottom, one big blue particle up right.
  SceneObject* s = app->scene().CreateObject("sprite");
  s->transform().SetPosition({-1.5f, 1.5f, 5});
  auto* sprite = s->AddComponent<SpriteRenderer>();
  sprite->color = Rgba(1, 0, 0);
  SceneObject* l = app->scene().CreateObject("line");
  auto* line = l->AddComponent<LineRenderer>();
  line->positions = {{-3, -1.8f, 5}, {3, -1.8f, 5}};
  line->widthMultiplier = 0.5f;
  line->SetColor(Rgba(0, 1, 0));
  SceneObject* p = app->scene().CreateObject("fx");
  p->transform().SetPosition({1.5f, 1.5f, 5});
  auto* ps = p->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->radius = 0;
  ps->speedMin = ps->speedMax = 0;
  ps->sizeMin = ps->sizeMax = 1.2f;
  ps->lifetimeMin = ps->lifetimeMax = 10;
  ps->startColor = ps->endColor = Rgba(0, 0, 1);
  ps->material = std::make_shared<Material>(ShaderKind::Transparent);
  ps->Emit(1);

  const Image img = app->CaptureFrame();
  const Vec3 sp = cam->WorldToScreenPoint({-1.5f, 1.5f, 5}), lp = cam->WorldToScreenPoint({0, -1.8f, 5}),
             pp = cam->WorldToScreenPoint({1.5f, 1.5f, 5});
  auto at = [&](Vec3 screen) { return At(img, int(screen.x), 63 - int(screen.y)); };
  EXPECT_GT(at(sp).r, 200);
  EXPECT_GT(at(lp).g, 200);
  EXPECT_GT(at(pp).b, 100) << "the particle's disc";
  EXPECT_LT(Luma(At(img, 32, 32)), 10) << "nothing in the middle";
}

TEST_F(GlScene, AResizedWindowDrawsAndCapturesItsNewSize) {
  cam->backgroundColor = Rgba(0, 1, 0);
  SDL_SetWindowSize(SDL_GetWindowFromID(app->window().windowId()), 120, 40);
  app->Step();
  EXPECT_EQ(app->runtime().screen().width, 120);
  EXPECT_EQ(app->runtime().screen().height, 40);
  EXPECT_FLOAT_EQ(cam->aspect(), 3.f);
  const Image img = app->CaptureFrame();
  ASSERT_EQ(img.width, 120);
  ASSERT_EQ(img.height, 40);
  // The offscreen driver's surface keeps the size it was made with (a real
  // window's grows), so only pixels inside the first 64x64 are checked.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {63, 39}, {30, 20}}) EXPECT_GT(At(img, x, y).g, 240) << x << "," << y;
}
