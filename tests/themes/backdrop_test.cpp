#include <gtest/gtest.h>

#include <functional>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/camera/BackgroundMesh.h"

namespace voxelle {
namespace {

struct Stage {
  HeadlessApp app;
  Camera* camera = nullptr;
  SceneObject* back = nullptr;
  explicit Stage(bool withColour) {
    SceneObject* c = app.scene().CreateObject("Camera");
    c->SetTag("MainCamera");
    camera = c->AddComponent<Camera>();
    c->transform().SetPosition({0, 5, -10});
    back = app.scene().CreateObject("Backdrop");
    back->AddComponent<BackgroundMesh>();
    if (withColour) back->AddComponent<ColorBackground>()->material = std::make_shared<Material>(ShaderKind::Unlit, "Sky");
    app.Step();
  }
  BackgroundMesh& mesh() { return *back->GetComponent<BackgroundMesh>(); }
};

TEST(Backdrop, FillsTheViewNearTheFarPlaneAndFollowsAZoom) {
  Stage s(true);
  ASSERT_NE(s.mesh().mesh, nullptr);
  const float depth = s.camera->farClipPlane - 100.f;
  // Vertex 0 is the top right of the view, vertex 3 the bottom left.
  const Vec3 tr = s.camera->ViewportToWorldPoint({1, 1, depth});
  const Vec3 bl = s.camera->ViewportToWorldPoint({0, 0, depth});
  EXPECT_LT(Vec3::Distance(s.mesh().Vertex[0], tr), 1e-3f);
  EXPECT_LT(Vec3::Distance(s.mesh().Vertex[3], bl), 1e-3f);
  EXPECT_EQ(s.mesh().Triangles, (std::array<int, 6>{0, 3, 1, 0, 2, 3}));
  EXPECT_EQ(s.back->GetComponent<MeshFilter>()->mesh->name(), "MyOwnObject");

  const float wide = Vec3::Distance(s.mesh().Vertex[0], s.mesh().Vertex[1]);
  s.camera->fieldOfView = 30.f;
  s.app.Step();
  const float narrow = Vec3::Distance(s.mesh().Vertex[0], s.mesh().Vertex[1]);
  EXPECT_LT(narrow, wide * 0.6f) << "a narrower view needs a smaller quad to fill it exactly";
  EXPECT_LT(Vec3::Distance(s.mesh().Vertex[0], s.camera->ViewportToWorldPoint({1, 1, depth})), 1e-3f);
}

// Refitting the quad marks it changed, which sends it to the GPU and
// rebuilds the sky's bands: only a camera that moved does that.
TEST(Backdrop, AStillCameraLeavesTheQuadAsItIsAndAMovedOneRefitsIt) {
  Stage s(true);
  const RenderMesh& quad = *s.mesh().mesh;
  const auto still = quad.revision();
  s.mesh().Fit();
  s.app.Step();
  EXPECT_EQ(quad.revision(), still) << "nothing moved";
  struct Case {
    const char* what;
    std::function<void(Camera&)> move;
  };
  const Case cases[] = {
      {"a step aside", [](Camera& c) { c.transform().SetPosition(c.transform().position() + Vec3{1, 0, 0}); }},
      {"a turn", [](Camera& c) { c.transform().SetEulerAngles({10, 20, 0}); }},
      {"a zoom", [](Camera& c) { c.fieldOfView *= 0.8f; }},
  };
  for (const Case& c : cases) {
    const auto before = quad.revision();
    c.move(*s.camera);
    s.mesh().Fit();
    EXPECT_NE(quad.revision(), before) << c.what;
    const float depth = s.camera->farClipPlane - 100.f;
    EXPECT_LT(Vec3::Distance(quad.vertices()[0], s.camera->ViewportToWorldPoint({1, 1, depth})), 1e-3f) << c.what;
    EXPECT_LT(Vec3::Distance(quad.vertices()[3], s.camera->ViewportToWorldPoint({0, 0, depth})), 1e-3f) << c.what;
  }
}

TEST(Backdrop, WithoutAColourBackgroundNothingIsDrawn) {
  Stage s(false);
  EXPECT_EQ(s.mesh().mesh, nullptr);
  EXPECT_EQ(s.back->GetComponent<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace voxelle
