#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/view/Camera.h"
#include "engine/view/HeadlessScreenCapture.h"
#include "engine/view/Texture2D.h"

using namespace voxelle;

TEST(ImageRegion, CountsRowsFromTheBottomAndClipsToThePicture) {
  // 3 wide, 4 high; each pixel's red is its row from the top, green its column.
  Image img{3, 4, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) img.rgb.insert(img.rgb.end(), {std::uint8_t(y), std::uint8_t(x), 0});
  // The square of the width taken from the top, as the share screen does:
  // x = 0, y = height - width.
  const Image top = img.Region(0, 1, 3, 3);
  ASSERT_EQ(top.width, 3);
  ASSERT_EQ(top.height, 3);
  EXPECT_EQ(top.rgb[0], 0) << "its first row is the picture's top row";
  EXPECT_EQ(top.rgb[(2 * 3) * 3], 2);
  const Image corner = img.Region(2, 0, 5, 1);
  ASSERT_EQ(corner.width, 1);
  ASSERT_EQ(corner.height, 1);
  EXPECT_EQ(corner.rgb[0], 3) << "row 0 from the bottom is the last row";
  EXPECT_EQ(corner.rgb[1], 2);
  EXPECT_TRUE(img.Region(5, 5, 2, 2).empty());
}

TEST(ScreenCaptureArea, IsClippedToTheScreenAndEmptyMeansAllOfIt) {
  using Area = ScreenCapture::Area;
  struct Case {
    Area asked, got;
  } cases[] = {
      {{}, {0, 0, 20, 30}},                    // nothing asked: the whole screen
      {{0, 10, 20, 20}, {0, 10, 20, 20}},      // the top square of a portrait screen
      {{-5, 25, 10, 10}, {0, 25, 5, 5}},       // over the top-left corner
      {{15, -4, 10, 8}, {15, 0, 5, 4}},        // over the bottom-right corner
      {{30, 40, 5, 5}, {20, 30, 0, 0}},        // off the screen: nothing
  };
  for (const Case& c : cases) {
    const Area on = c.asked.On(20, 30);
    EXPECT_EQ(on.x, c.got.x) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(on.y, c.got.y) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(on.width, c.got.width) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(on.height, c.got.height) << c.asked.x << "," << c.asked.y;
  }
}

TEST(HeadlessScreenCapture, AnswersAtTheEndOfTheFrameWithAScreenSizedPicture) {
  HeadlessApp app;
  app.runtime().screen() = {20, 30, 160};
  SceneObject* cam = app.scene().CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Rgba(1, 0, 0);
  int answers = 0;
  Image got, square;
  {
    HeadlessScreenCapture capture(app.runtime());
    capture.RequestCapture([&](const Image& i) {
      ++answers;
      got = i;
    });
    capture.RequestCapture({0, 10, 20, 20}, [&](const Image& i) { square = i; });
    EXPECT_EQ(answers, 0) << "not before the frame has been drawn";
    app.Step();
    app.Step();
  }
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(square.width, 20);
  EXPECT_EQ(square.height, 20);
  EXPECT_EQ(square.rgb.size(), 20u * 20u * 3u);
  EXPECT_EQ(got.width, 20);
  EXPECT_EQ(got.height, 30);
  EXPECT_EQ(got.rgb[0], 255);
  const Texture2D t = Texture2D::FromImage(got);
  EXPECT_EQ(t.GetPixel(19, 29), Rgba(1, 0, 0));
}
