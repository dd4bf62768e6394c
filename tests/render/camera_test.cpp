#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include "engine/app/HeadlessApp.h"
#include "engine/view/Camera.h"

using namespace voxelle;

namespace {

struct CameraRig {
  HeadlessApp app;
  Camera* cam = nullptr;
  explicit CameraRig(Vec3 pos = {1, 2, -3}, Vec3 euler = {20, 30, 0}) {
    app.runtime().screen() = {400, 800, 160};
    SceneObject* o = app.scene().CreateObject("cam");
    o->SetTag("MainCamera");
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    cam = o->AddComponent<Camera>();
    cam->fieldOfView = 50;
  }
};

// Camera maths goes through matrices: a looser bound than the shared one.
void ExpectClose(Vec3 a, Vec3 b, float eps = 1e-3f) { voxelle::testing::ExpectNear(a, b, eps); }

}  // namespace

TEST(Camera, ViewPointsAndWorldPointsRoundTrip) {
  CameraRig rig;
  const Vec3 cases[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 50}, {0.25f, 0.9f, 3.5f}, {-0.5f, 1.5f, 7}};
  for (const Vec3 v : cases) {
    const Vec3 world = rig.cam->ViewportToWorldPoint(v);
    ExpectClose(rig.cam->WorldToViewportPoint(world), v);
    const Vec3 screen{v.x * 400, v.y * 800, v.z};
    ExpectClose(rig.cam->ScreenToWorldPoint(screen), world);
    ExpectClose(rig.cam->WorldToScreenPoint(world), screen, 1e-2f);
  }
}

TEST(Camera, ViewCornersSpanTheFieldOfViewAndAspect) {
  CameraRig rig({0, 0, 0}, {0, 0, 0});
  // tan(25°) × 10 = 4.663 up; × aspect 0.5 across.
  ExpectClose(rig.cam->ViewportToWorldPoint({1, 1, 10}), {2.3315f, 4.6631f, 10});
  ExpectClose(rig.cam->ViewportToWorldPoint({0, 0, 10}), {-2.3315f, -4.6631f, 10});
  rig.app.runtime().screen() = {800, 400, 160};
  EXPECT_FLOAT_EQ(rig.cam->aspect(), 2.f) << "the aspect follows the screen";
  rig.cam->aspectOverride = 1.f;
  EXPECT_FLOAT_EQ(rig.cam->aspect(), 1.f);
}

TEST(Camera, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
  CameraRig rig;
  const Ray centre = rig.cam->ScreenPointToRay({200, 400, 0});
  ExpectClose(centre.direction, rig.cam->transform().forward());
  ExpectClose(centre.origin, rig.cam->transform().position() + rig.cam->transform().forward() * rig.cam->nearClipPlane);
  const Ray corner = rig.cam->ScreenPointToRay({40, 760, 0});
  const Vec3 far = rig.cam->ScreenToWorldPoint({40, 760, 20});
  const float along = Vec3::Distance(corner.origin, far);
  ExpectClose(corner.GetPoint(along), far);
  EXPECT_NEAR(corner.direction.Magnitude(), 1.f, 1e-5f);
}

TEST(Camera, ProjectionMapsTheViewToClipSpace) {
  CameraRig rig;
  const Mat4 vp = rig.cam->projectionMatrix() * rig.cam->viewMatrix();
  const Vec3 nearCorner = vp.MultiplyPoint(rig.cam->ViewportToWorldPoint({1, 0, rig.cam->nearClipPlane}));
  ExpectClose(nearCorner, {1, -1, -1});
  const Vec3 farMiddle = vp.MultiplyPoint(rig.cam->ViewportToWorldPoint({0.5f, 0.75f, rig.cam->farClipPlane}));
  ExpectClose(farMiddle, {0, 0.5f, 1}, 1e-2f);
}

TEST(Camera, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
  HeadlessApp app;
  EXPECT_EQ(Camera::main(), nullptr);
  SceneObject* untagged = app.scene().CreateObject("a");
  untagged->AddComponent<Camera>();
  SceneObject* off = app.scene().CreateObject("b");
  off->SetTag("MainCamera");
  off->AddComponent<Camera>()->enabled = false;
  SceneObject* hidden = app.scene().CreateObject("c");
  hidden->SetTag("MainCamera");
  hidden->AddComponent<Camera>();
  hidden->SetActive(false);
  SceneObject* good = app.scene().CreateObject("d");
  good->SetTag("MainCamera");
  Camera* expected = good->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), expected);
}
