#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Api.h"
#include "engine/widgets/HorizontalLayoutGroup.h"

using namespace voxelle;

namespace {

class HorizontalLayout : public voxelle::testing::UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1000, 1000);
    // 600 × 100 from (200, 450); inside the padding: x 210..780, y 465..545.
    bar = Box(NewCanvas(), "bar", {600, 100});
    group = bar->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 20, 5, 15};
    group->spacing = 8;
    for (Vec2 size : {Vec2(100, 40), Vec2(50, 60), Vec2(70, 20)}) items.push_back(Box(bar, "item", size));
  }

  Rect ScreenRect(const SceneObject* o) const {
    const auto c = RectTransform::Resolve(*o).ScreenCorners();
    return Rect::MinMax(c[0], c[2]);
  }

  SceneObject* bar = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<SceneObject*> items;
};

struct AlignmentCase {
  TextAnchor alignment;
  bool expandHeight;
  Rect first, second, third;
};

TEST_F(HorizontalLayout, LinesChildrenUpWithSpacingPaddingAndAlignment) {
  // The row is 100 + 8 + 50 + 8 + 70 = 236 wide in 570 of room.
  const AlignmentCase cases[] = {
      {TextAnchor::UpperLeft, false, {210, 505, 100, 40}, {318, 485, 50, 60}, {376, 525, 70, 20}},
      {TextAnchor::MiddleCenter, false, {377, 485, 100, 40}, {485, 475, 50, 60}, {543, 495, 70, 20}},
      {TextAnchor::LowerRight, false, {544, 465, 100, 40}, {652, 465, 50, 60}, {710, 465, 70, 20}},
      // Last: expanded heights stick to the children.
      {TextAnchor::UpperLeft, true, {210, 465, 100, 80}, {318, 465, 50, 80}, {376, 465, 70, 80}},
  };
  for (const auto& c : cases) {
    group->childAlignment = c.alignment;
    group->childForceExpandHeight = c.expandHeight;
    group->Arrange();
    EXPECT_TRUE(voxelle::testing::RectNear(ScreenRect(items[0]), c.first)) << int(c.alignment);
    EXPECT_TRUE(voxelle::testing::RectNear(ScreenRect(items[1]), c.second)) << int(c.alignment);
    EXPECT_TRUE(voxelle::testing::RectNear(ScreenRect(items[2]), c.third)) << int(c.alignment);
  }
}

TEST_F(HorizontalLayout, InactiveAndDestroyedChildrenLeaveNoGap) {
  items[0]->SetActive(false);
  group->Arrange();
  EXPECT_EQ(ScreenRect(items[1]).x, 210);
  // The inventory bar rebuilds itself in one frame: old icons destroyed
  // (gone at the end of the frame), new ones cloned in.
  app.Step();
  for (SceneObject* o : items) Destroy(o);
  std::vector<SceneObject*> fresh;
  for (int i = 0; i < 3; ++i) fresh.push_back(Box(bar, "icon", {40, 40}));
  app.Step();
  EXPECT_EQ(bar->children().size(), 3u) << "three icons, not six";
  EXPECT_EQ(ScreenRect(fresh[0]).x, 210);
  EXPECT_EQ(ScreenRect(fresh[2]).x, 210 + 2 * 48);
}

}  // namespace
