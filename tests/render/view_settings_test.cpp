#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"
#include "engine/view/Light.h"
#include "engine/view/QualitySettings.h"
#include "engine/view/Texture2D.h"

using namespace voxelle;

TEST(GlitchEffect, StrengthsStayInRangeAndSurviveSwitchingOff) {
  GlitchEffect g;
  const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.3f, 0.3f}, {1.f, 1.f}, {7.f, 1.f}};
  for (auto [in, out] : cases) {
    g.SetScanLineJitter(in);
    g.SetVerticalJump(in);
    g.SetHorizontalShake(in);
    g.SetColorDrift(in);
    EXPECT_FLOAT_EQ(g.scanLineJitter(), out);
    EXPECT_FLOAT_EQ(g.verticalJump(), out);
    EXPECT_FLOAT_EQ(g.horizontalShake(), out);
    EXPECT_FLOAT_EQ(g.colorDrift(), out);
  }
  g.enabled = true;
  EXPECT_TRUE(g.isVisible());
  g.enabled = false;
  EXPECT_FALSE(g.isVisible());
  EXPECT_FLOAT_EQ(g.colorDrift(), 1.f);
}

TEST(GlitchEffect, TheInstanceIsTheOneOnTheMainCamera) {
  HeadlessApp app;
  EXPECT_EQ(GlitchEffect::instance(), nullptr);
  app.scene().CreateObject("other")->AddComponent<GlitchEffect>();
  SceneObject* cam = app.scene().CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  auto* mine = cam->AddComponent<GlitchEffect>();
  EXPECT_EQ(GlitchEffect::instance(), mine);
}

TEST(QualitySettings, ShadowSwitchStartsSoftInEveryRuntime) {
  {
    HeadlessApp app;
    QualitySettings::SetShadows(ShadowQuality::Disable);
    QualitySettings::SetShadowMapSize(100000);
    EXPECT_EQ(QualitySettings::shadowMapSize(), 4096);
  }
  HeadlessApp next;
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::shadowMapSize(), 2048);
}

TEST(Light, TheSunIsTheFirstEnabledLightOnAnActiveObject) {
  HeadlessApp app;
  EXPECT_EQ(Light::sun(), nullptr);
  app.scene().CreateObject("off")->AddComponent<Light>()->enabled = false;
  Light* sun = app.scene().CreateObject("sun")->AddComponent<Light>();
  EXPECT_EQ(Light::sun(), sun);
}

TEST(Texture2D, GradientRunsFromTopToBottomAndPixelsClampToBytes) {
  const Texture2D t = Texture2D::VerticalGradient(3, Rgba(1, 0, 0), Rgba(0, 0, 1));
  EXPECT_EQ(t.GetPixel(0, 0), Rgba(1, 0, 0));
  EXPECT_NEAR(t.GetPixel(0, 1).r, 128 / 255.f, 1e-6f);
  EXPECT_EQ(t.GetPixel(0, 2), Rgba(0, 0, 1));
  Texture2D p(2, 2);
  p.SetPixel(1, 1, Rgba(2.f, -1.f, 0.5f, 1.f));
  EXPECT_EQ(p.pixels()[12], 255);
  EXPECT_EQ(p.pixels()[13], 0);
  EXPECT_EQ(p.pixels()[14], 128);
  const auto before = p.revision();
  p.SetPixel(5, 5, Rgba::Black());  // outside: ignored
  EXPECT_EQ(p.revision(), before);
}
