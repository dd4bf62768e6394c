// Runs the game binary the way a player's tool would and checks the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "PngReader.h"

namespace {

std::filesystem::path TempPng() {
  return std::filesystem::temp_directory_path() / ("voxelle_smoke_" + std::to_string(::getpid()) + ".png");
}

}  // namespace

TEST(Screenshot, TheGameAndTheDemoWritePicturesOfMoreThanTheBackdrop) {
  for (const char* extra : {"", "--level w1.0 --shadows soft", "--demo --glitch-drift 1"}) {
    SCOPED_TRACE(extra);
    const auto png = TempPng();
    const auto data = std::filesystem::temp_directory_path() / ("voxelle_smoke_data_" + std::to_string(::getpid()));
    // Sanitizer builds: Mesa's driver is unloaded before the child's leak check
    // and its allocations cannot be told apart there; render_gl_tests checks
    // the same drawing code for leaks in-process, where they can.
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ") + VOXELLE_BIN +
                            " --screenshot " + png.string() + " --frames 90 --window 270x480 --data-dir " +
                            data.string() + " " + extra + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const voxelle::Image img = voxelle::testing::ReadPng(png.string());
    std::filesystem::remove(png);
    std::filesystem::remove_all(data);
    ASSERT_EQ(img.width, 270);
    ASSERT_EQ(img.height, 480);

    std::set<int> colours;
    int busyRows = 0;
    for (int y = 0; y < img.height; ++y) {
      int lo = 255 * 3, hi = 0;
      for (int x = 0; x < img.width; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * 270 + static_cast<std::size_t>(x)) * 3;
        const int r = img.rgb[i], g = img.rgb[i + 1], b = img.rgb[i + 2];
        colours.insert((r << 16) | (g << 8) | b);
        lo = std::min(lo, r + g + b);
        hi = std::max(hi, r + g + b);
      }
      // The backdrop is a vertical gradient: each of its rows is one colour.
      busyRows += hi - lo > 60;
    }
    EXPECT_GT(colours.size(), 50u) << "not a blank or flat picture";
    // The first level is eight cells: a fifth of the rows, with the buttons.
    EXPECT_GT(busyRows, img.height / 6) << "the level covers a good part of the view";
  }
}

// The picture is of the last frame asked for, however few: one frame is the
// first frame a player sees.
TEST(Screenshot, AsFewAsOneFrameIsShotAndTheProgramEnds) {
  for (const char* frames : {"1", "2"}) {
    SCOPED_TRACE(frames);
    const auto png = TempPng();
    const auto data = std::filesystem::temp_directory_path() / ("voxelle_smoke_data_" + std::to_string(::getpid()));
    // A program that never ends fails here instead of holding the test run.
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 timeout 120 ") +
                            VOXELLE_BIN + " --screenshot " + png.string() + " --frames " + frames +
                            " --window 270x480 --data-dir " + data.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const voxelle::Image img = voxelle::testing::ReadPng(png.string());
    std::filesystem::remove(png);
    std::filesystem::remove_all(data);
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
  }
}
