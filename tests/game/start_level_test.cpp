// A level named at start (the command line's --level) on the game as the
// program assembles it: on a first launch as on a later one it is entered
// once and shown at once, and the first launch's own fade toward w1.0 never
// darkens it nor enters it again. Without a level named, a first launch
// still fades into w1.0; an unknown level is refused.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/widgets/UiImage.h"
#include "game/catalogue/LevelManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/ShippedGame.h"
#include "support/TempDir.h"

using namespace voxelle;
using voxelle::testing::ShippedGame;
using voxelle::testing::TempDir;

namespace {

// Every start of a level while it lives.
struct StartCounter {
  int starts = 0;
  GameManager::EventDelegate::Handler handler{[this](const std::vector<std::string>&) { ++starts; }};
  StartCounter() { GameManager::startGameDelegate += handler; }
  ~StartCounter() { GameManager::startGameDelegate -= handler; }
};

struct StartCase {
  const char* name;
  bool laterLaunch;               // a first launch has already written the save
  std::optional<LevelData> asked;  // the level named at start, if any
  bool entered;                   // the game takes it
  bool fadeShown;                 // the fade is seen over the frames that follow
  int starts;                     // level starts over those frames
  LevelData inPlay;               // the level in play at the end
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartLevel : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartLevel, EntersOnceAndFadesOnlyWhenNoLevelIsNamed) {
  const StartCase& c = GetParam();
  TempDir dir;
  if (c.laterLaunch) {
    ShippedGame first(dir.path);
    first.app.RunFrames(90);  // the first launch's fade into w1.0, and its save
  }
  ShippedGame game(dir.path);  // its first frame has run, as the program's has
  StartCounter counter;
  if (c.asked) {
    std::string error;
    ASSERT_EQ(game.assembly->Enter(*c.asked, &error), c.entered) << error;
    if (!c.entered) return;
  }
  UIManager& screens = *game.ui().ui;
  SceneObject& fade = screens.fade->gameObject();
  bool fadeShown = false;
  for (int frame = 0; frame < 90; ++frame) {
    game.app.RunFrames(1);
    fadeShown = fadeShown || fade.activeInHierarchy();
    if (c.asked) {
      ASSERT_EQ(LevelManager::Instance->nextLevel, *c.asked) << "frame " << frame;
      ASSERT_NE(LevelManager::Instance->data, nullptr) << "frame " << frame;
    }
  }
  EXPECT_EQ(fadeShown, c.fadeShown);
  EXPECT_EQ(counter.starts, c.starts);
  EXPECT_EQ(LevelManager::Instance->nextLevel, c.inPlay);
  EXPECT_NE(LevelManager::Instance->data, nullptr);
  EXPECT_FALSE(screens.fading());
  EXPECT_EQ(screens.pendingChanges(), 0u);
}

const LevelData kW39("w3", "9"), kW10("w1", "0"), kW13("w1", "3");

INSTANTIATE_TEST_SUITE_P(
    FirstAndLaterLaunches, StartLevel,
    ::testing::Values(
        // A level still locked on a new save is opened, as the command line always has.
        StartCase{"FirstLaunchLockedLevel", false, kW39, true, false, 1, kW39},
        StartCase{"FirstLaunchItsOwnLevel", false, kW10, true, false, 1, kW10},
        StartCase{"LaterLaunch", true, kW13, true, false, 1, kW13},
        StartCase{"FirstLaunchNoLevel", false, std::nullopt, true, true, 1, kW10},
        StartCase{"FirstLaunchUnknownLevel", false, LevelData("w9", "9"), false, false, 0, {}}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

}  // namespace
