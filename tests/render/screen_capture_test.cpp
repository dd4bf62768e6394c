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

TEST(HeadlessScreenCapture, AnswersAtTheEndOfTheFrameWithAScreenSizedPicture) {
  HeadlessApp app;
  app.runtime().screen() = {20, 30, 160};
  SceneObject* cam = app.scene().CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Rgba(1, 0, 0);
  int answers = 0;
  Image got;
  {
    HeadlessScreenCapture capture(app.runtime());
    capture.RequestCapture([&](const Image& i) {
      ++answers;
      got = i;
    });
    EXPECT_EQ(answers, 0) << "not before the frame has been drawn";
    app.Step();
    app.Step();
  }
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got.width, 20);
  EXPECT_EQ(got.height, 30);
  EXPECT_EQ(got.rgb[0], 255);
  const Texture2D t = Texture2D::FromImage(got);
  EXPECT_EQ(t.GetPixel(19, 29), Rgba(1, 0, 0));
}
