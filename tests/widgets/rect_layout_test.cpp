#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/widgets/CanvasScaler.h"

using namespace voxelle;

namespace {

class RectLayout : public voxelle::testing::UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1000, 500);
    canvas = NewCanvas();
    parent = Box(canvas, "parent", {400, 200}, {100, 50});  // spans x 400..800, y 200..400
  }

  static Rect ScreenBounds(const SceneObject& o) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 c : RectTransform::Resolve(o).ScreenCorners()) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
  }

  SceneObject* canvas = nullptr;
  SceneObject* parent = nullptr;
};

struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Rect expected;  // on screen, inside the parent at (400, 200) of 400 × 200
};

TEST_F(RectLayout, AnchorsPivotAndStretchPlaceTheRectangleInItsParent) {
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}, {550, 280, 100, 40}},
      {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {50, 30}, {10, 20}, {410, 220, 50, 30}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -20}, {740, 350, 50, 30}},
      {"pivot moves the box, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 40}, {0, 0}, {600, 260, 100, 40}},
      {"full stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {410, 210, 380, 180}},
      {"horizontal band across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -5}, {400, 335, 400, 60}},
      {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200, 200, 200}},
  };
  for (const auto& c : cases) {
    SceneObject* o = parent->CreateChild(c.name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    EXPECT_TRUE(voxelle::testing::RectNear(ScreenBounds(*o), c.expected)) << c.name;
  }
}

TEST_F(RectLayout, RotationAndScaleTurnTheRectangleAboutItsPivot) {
  SceneObject* o = Box(parent, "turned", {100, 20});
  o->transform().SetLocalEulerAngles({0, 0, 90});
  o->transform().SetLocalScale({2, 1, 1});
  // 200 × 20 before turning; a quarter turn about (600, 300) makes it 20 wide and 200 tall.
  EXPECT_TRUE(voxelle::testing::RectNear(ScreenBounds(*o), Rect(590, 200, 20, 200)));
  const RectGeometry g = RectTransform::Resolve(*o);
  EXPECT_TRUE(g.ContainsScreenPoint({600, 390}));
  EXPECT_FALSE(g.ContainsScreenPoint({680, 300})) << "inside the unturned box only";
}

TEST_F(RectLayout, MovingTheTransformMovesTheWidgetAndZeroScaleHidesItFromHits) {
  SceneObject* o = Box(parent, "shaken", {100, 40});
  o->transform().SetLocalPosition({12, -3, 0});
  EXPECT_EQ(RectTransform::Resolve(*o).ScreenCorners()[0], Vec2(562, 277));
  EXPECT_EQ(o->GetComponent<RectTransform>()->anchoredPosition(), Vec2(12, -3));
  o->transform().SetLocalScale({0, 0, 0});
  EXPECT_FALSE(RectTransform::Resolve(*o).ContainsScreenPoint({562, 277}));
}

TEST_F(RectLayout, TheScalerSizesTheCanvasAndEverythingInIt) {
  SetScreen(540, 960);
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  // Designed at 1080 × 1920, shown at half that size.
  EXPECT_EQ(canvas->GetComponent<Canvas>()->size(), Vec2(1080, 1920));
  SceneObject* corner = Box(canvas, "corner", {200, 100}, {0, 0}, {1, 0});
  corner->GetComponent<RectTransform>()->pivot = {1, 0};
  EXPECT_TRUE(voxelle::testing::RectNear(ScreenBounds(*corner), Rect(440, 0, 100, 50)));
  SceneObject* fill = canvas->CreateChild("fill");
  fill->AddComponent<RectTransform>()->SetStretch();
  EXPECT_TRUE(voxelle::testing::RectNear(ScreenBounds(*fill), Rect(0, 0, 540, 960)));
}

TEST_F(RectLayout, SetSizeKeepsTheAnchorsAndObjectsOutsideACanvasHaveNoRectangle) {
  SceneObject* band = parent->CreateChild("band");
  auto* rt = band->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->SetSize({300, 50});
  EXPECT_EQ(rt->sizeDelta, Vec2(-100, 50));
  EXPECT_EQ(rt->size(), Vec2(300, 50));

  SceneObject* loose = app.scene().CreateObject("loose");
  loose->AddComponent<RectTransform>();
  EXPECT_FALSE(RectTransform::Resolve(*loose).valid());
}

}  // namespace
