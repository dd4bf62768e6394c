// The capture a lost level shows, in the whole game: after the window has
// changed size, the picture is the top square of the screen as it is then,
// with the pixels just read (not the black square of a capture that did not
// fit the screen any more).
#include <gtest/gtest.h>

#include <string>

#include "engine/view/Texture2D.h"
#include "game/services/SnapshotShare.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

namespace {

// Rolls w1.0's cube off its first block (up falls off at the start) and
// waits for the lose panel with its capture.
void LoseOnce(ShippedGame& game) {
  game.Start("w1", "0");
  const auto out = game.Play("w1", "U");
  ASSERT_EQ(out.result, "lose") << out.ToJson();
  game.app.RunSeconds(1.5f);
  ASSERT_TRUE(game.ui().ui->gameOverTable->activeInHierarchy());
}

bool Black(const Texture2D& t, int x, int y) {
  const Rgba c = t.GetPixel(x, y);
  return c.r == 0 && c.g == 0 && c.b == 0;
}

}  // namespace

TEST(LoseCapture, AfterTheWindowChangedSizeThePictureIsTheNewScreensSquare) {
  struct Case {
    int width, height, side;
  } cases[] = {
      {540, 960, 540},   // unchanged
      {400, 700, 400},   // narrower: the first square no longer fits
      {1280, 720, 720},  // landscape
      {700, 1200, 700},  // wider and taller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TempDir dir;
    ShippedGame game(dir.path);
    game.app.RunFrames(120);  // a new save starts w1.0
    LoseOnce(game);
    auto* share = game.app.scene().FindObjectOfType<SnapshotShare>();
    ASSERT_NE(share, nullptr);
    ASSERT_NE(share->screenshot, nullptr);
    ASSERT_EQ(share->screenshot->width(), 540) << "the first capture, on the start's screen";

    game.app.runtime().screen().width = c.width;
    game.app.runtime().screen().height = c.height;
    game.app.RunFrames(5);
    LoseOnce(game);
    ASSERT_NE(share->screenshot, nullptr);
    EXPECT_EQ(share->screenshot->width(), c.side);
    EXPECT_EQ(share->screenshot->height(), c.side);
    EXPECT_FALSE(Black(*share->screenshot, 0, 0)) << "the pixels read are shown";
    EXPECT_FALSE(Black(*share->screenshot, c.side - 1, c.side - 1));
    EXPECT_EQ(share->capturesTaken(), 2);
  }
}
