#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/widgets/CanvasScaler.h"

using namespace voxelle;

namespace {

struct ScaleCase {
  const char* screen;
  int width, height;
  float match, expected;
};

TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
  CanvasScaler s;
  s.referenceResolution = {1080, 1920};
  const ScaleCase cases[] = {
      // A tall phone: same width as the reference, 2400 / 1920 = 1.25 taller.
      {"tall", 1080, 2400, 0.f, 1.f},
      {"tall", 1080, 2400, 0.5f, std::sqrt(1.25f)},
      {"tall", 1080, 2400, 1.f, 1.25f},
      // A landscape screen: 16/9 the width ratio, 9/16 the height ratio.
      {"wide", 1920, 1080, 0.f, 16.f / 9.f},
      {"wide", 1920, 1080, 0.5f, 1.f},
      {"wide", 1920, 1080, 1.f, 9.f / 16.f},
      {"half size", 540, 960, 0.1f, 0.5f},
  };
  for (const auto& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFactorFor(c.width, c.height), c.expected, 1e-5f) << c.screen << " match " << c.match;
  }
}

TEST(CanvasScaler, ConstantPixelSizeIgnoresTheScreenAndWeightsAreClamped) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 2;
  EXPECT_EQ(s.ScaleFactorFor(320, 200), 2.f);
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {100, 100};
  s.matchWidthOrHeight = 7;
  EXPECT_NEAR(s.ScaleFactorFor(200, 400), 4.f, 1e-5f);
}

class ScalerOnACanvas : public voxelle::testing::UiFixture {};

TEST_F(ScalerOnACanvas, AChangedWeightTakesEffectOnTheNextLayout) {
  SetScreen(1080, 2400);
  SceneObject* canvas = NewCanvas();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  SceneObject* button = Box(canvas, "button", {100, 100});
  EXPECT_NEAR(RectTransform::Resolve(*button).PixelsPerUnit(), 1.f, 1e-5f);
  scaler->matchWidthOrHeight = 1;
  EXPECT_NEAR(RectTransform::Resolve(*button).PixelsPerUnit(), 1.25f, 1e-5f);
}

}  // namespace
