#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/GuiLabel.h"
#include "engine/widgets/ImageMesh.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiDrawList.h"

using namespace voxelle;

namespace {

float Area(const std::vector<Vec2>& t) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    a += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) * 0.5f;
  return a;
}

bool Covers(const std::vector<Vec2>& t, Vec2 p) {
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    auto side = [p](Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float d1 = side(t[i], t[i + 1]), d2 = side(t[i + 1], t[i + 2]), d3 = side(t[i + 2], t[i]);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

using Fill = UiImage::FillMethod;

TEST(ImageMesh, ARadialFillSweepsItsShareOfTheSquareFromItsOrigin) {
  const Rect square{0, 0, 100, 100};
  // Every eighth of a turn ends on a corner or an edge middle, where area and angle agree.
  for (int eighths = 0; eighths <= 8; ++eighths) {
    const float fill = float(eighths) / 8;
    EXPECT_NEAR(Area(ImageMesh::Triangles(square, Fill::Radial360, fill, 0, true)), 10000 * fill, 0.5f) << fill;
  }
  // Clockwise from the bottom (y up) the left side fills first; the other way, the right.
  const auto cw = ImageMesh::Triangles(square, Fill::Radial360, 0.25f, 0, true);
  EXPECT_TRUE(Covers(cw, {25, 25}));
  EXPECT_FALSE(Covers(cw, {75, 25}));
  const auto ccw = ImageMesh::Triangles(square, Fill::Radial360, 0.25f, 0, false);
  EXPECT_TRUE(Covers(ccw, {75, 25}));
  const auto fromTop = ImageMesh::Triangles(square, Fill::Radial360, 0.3f, 2, true);
  EXPECT_TRUE(Covers(fromTop, {75, 90})) << "clockwise from the top goes right first";
  EXPECT_FALSE(Covers(fromTop, {25, 90}));
  EXPECT_TRUE(ImageMesh::Triangles(square, Fill::Radial360, -1, 0, true).empty());
}

TEST(ImageMesh, BarFillsShowTheFilledPartFromTheirOrigin) {
  const Rect bar{10, 0, 200, 20};
  const auto left = ImageMesh::Triangles(bar, Fill::Horizontal, 0.4f, 0, true);
  EXPECT_NEAR(Area(left), 0.4f * 4000, 1e-2f);
  EXPECT_TRUE(Covers(left, {20, 10}));
  EXPECT_FALSE(Covers(left, {100, 10}));
  EXPECT_TRUE(Covers(ImageMesh::Triangles(bar, Fill::Horizontal, 0.4f, 1, true), {200, 10}));
  EXPECT_NEAR(Area(ImageMesh::Triangles(bar, Fill::Vertical, 0.25f, 0, true)), 1000, 1e-2f);
  EXPECT_NEAR(Area(ImageMesh::Triangles(bar, Fill::None, 0.1f, 0, true)), 4000, 1e-2f) << "no fill ignores the amount";
  EXPECT_EQ(ImageMesh::Uv(bar, {10, 20}), Vec2(0, 0)) << "the picture's top-left";
  EXPECT_EQ(ImageMesh::Uv(bar, {210, 0}), Vec2(1, 1));
}

class DrawList : public voxelle::testing::UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1000, 1000);
    canvas = NewCanvas();
  }
  SceneObject* canvas = nullptr;
  UiDrawList list;
};

TEST_F(DrawList, BatchesFollowTheHierarchyAndCarryTheTintedColour) {
  UiImage* back = Panel(canvas, "back", {400, 400});
  back->color = {1, 0, 0, 0.5f};
  back->SetTint({0.5f, 1, 1, 1});
  Panel(canvas, "plain", {10, 10});
  Box(canvas, "label", {200, 40})->AddComponent<Text>()->text = "Hi";
  UiImage* icon = Panel(canvas, "icon", {64, 64});
  icon->sprite = std::make_shared<Texture2D>(4, 4);
  Panel(canvas, "hidden", {64, 64})->gameObject().SetActive(false);

  list.Build(app.scene(), 0);
  const auto& b = list.batches();
  ASSERT_EQ(b.size(), 3u) << "two plain panels share a batch; text and the picture get their own";
  EXPECT_EQ(b[0].texture, nullptr);
  EXPECT_EQ(b[0].vertices.size(), 12u);
  EXPECT_EQ(b[0].vertices[0].color, Rgba(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(b[1].texture, Text::PlatformFont().atlas());
  EXPECT_EQ(b[1].vertices.size(), 12u);
  EXPECT_EQ(b[2].texture, icon->sprite);
  EXPECT_EQ(b[0].vertices[0].position, Vec2(300, 300));
}

class LabelOnGui : public Behaviour {
  VOXELLE_COMPONENT(LabelOnGui)
 public:
  bool show = true;
  void OnGUI() override {
    if (show) GuiLabel::Draw({0, 0, 200, 20}, "16.7 ms (60 fps)", {TextAnchor::UpperLeft, 20, Rgba::White(), false});
  }
};

TEST_F(DrawList, ImmediateLabelsLastOneFrameAndMeasureFromTheTop) {
  auto* gui = app.scene().CreateObject("fps")->AddComponent<LabelOnGui>();
  app.Step();
  ASSERT_EQ(GuiLabel::ThisFrame().size(), 1u);
  EXPECT_EQ(GuiLabel::ThisFrame()[0].rect, Rect(0, 980, 200, 20));
  list.Build(app.scene(), 0);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.triangleCount(), 2u * 13) << "one box per visible character";
  // Baseline 16 below the top of the screen; the stand-in glyph is 14 tall.
  EXPECT_NEAR(list.batches()[0].vertices[1].position.y, 1000 - 16 + 14, 1e-3f);
  gui->show = false;
  app.Step();
  EXPECT_TRUE(GuiLabel::ThisFrame().empty());
}

}  // namespace
