/*
 * Checks which level buttons show and start, which figures they carry, and how the map scrolls,
 * flashes and hops. The first test assembles the whole game from its data directory; the others
 * use a MapWorld with three levels in w1 and two in w2, so buttons 0 to 2 belong to w1 and buttons
 * 3 and 4 to w2.
 */
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "engine/core/Log.h"
#include "engine/view/MeshFilter.h"
#include "game/app/GameAssembly.h"
#include "game/worldmap/WorldMapFlow.h"
#include "support/TempDir.h"

namespace voxelle::testing {
namespace {

// A button without a figure counts as not showing, so a missing figure fails an expectation
// instead of crashing the test.
bool Shows(LevelButton& b) { return b.figure() != nullptr && b.figure()->activeSelf(); }

TEST(LevelSelect, TheGameLoadsItsSaveBehindTheHiddenMapWithoutStartingAnythingThere) {
  voxelle::testing::TempDir dir;
  RuntimeOptions o;
  o.dataDir = dir.path;
  // Captures from before the app exists, so messages logged while the game is built and loaded are
  // checked too.
  LogCapture log;
  HeadlessApp app(o);
  GameAssembly::Options options;
  options.gameData = VOXELLE_GAME_DATA_DIR;
  std::string error;
  // Fills options.worlds, so it has to come before options is moved into the assembly.
  ASSERT_TRUE(GameAssembly::LoadWorlds({}, options.gameData, options.worlds, error)) << error;
  GameAssembly game(app.runtime(), Platform{}, std::move(options));
  app.RunFrames(10);  // the save loads, the strip scrolls to the level in progress
  ASSERT_NE(game.worldMap, nullptr);
  EXPECT_FALSE(game.worldMap->shown());
  EXPECT_FALSE(log.Contains("could not start")) << "nothing runs on a hidden level button";
}

TEST(LevelSelect, ANewSaveShowsOnlyTheFirstLevelAndOpensOnlyIt) {
  MapWorld m;
  for (std::size_t i = 0; i < m.map.buttons.size(); ++i) {
    EXPECT_EQ(Shows(m.Button(i)), i == 0) << i;
    EXPECT_EQ(m.Button(i).isUnlocked(), i == 0) << i;
  }
  m.w.script.Tap(m.ScreenOf(1));  // locked
  m.Play();
  EXPECT_EQ(m.starts, 0);
  m.w.script.Tap(m.ScreenOf(0));
  m.Play();
  ASSERT_EQ(m.starts, 1);
  EXPECT_EQ(m.started.back(), "w1.0");
}

TEST(LevelSelect, TheDebugSwitchShowsAndOpensEveryLevel) {
  MapWorld m(MapWorld::Small(), true);
  for (std::size_t i = 0; i < m.map.buttons.size(); ++i) EXPECT_TRUE(Shows(m.Button(i))) << i;
  m.w.script.Tap(m.ScreenOf(1));
  m.Play();
  ASSERT_EQ(m.starts, 1);
  EXPECT_EQ(m.started.back(), "w1.1");
}

TEST(LevelSelect, FiguresShowTheLevelNumberPlusOneUnlessFromZero) {
  MapWorld m;
  auto figures = m.map.create->numberList;
  // Each figure is its own mesh: a clone shares the template's.
  const auto meshOf = [](const SceneObject* o) { return o->GetComponent<MeshFilter>()->mesh; };
  EXPECT_EQ(meshOf(m.Button(0).figure()), meshOf(&figures[1]->root()));  // "0" shows 1
  EXPECT_EQ(meshOf(m.Button(4).figure()), meshOf(&figures[2]->root()));  // w2 "1" shows 2
  // The figure took the placeholder's place beside the padlock and the record row.
  EXPECT_EQ(m.Button(0).transform().childCount(), 3);
  EXPECT_EQ(m.Button(0).transform().Find("Number"), nullptr);
  EXPECT_NEAR(m.Button(0).figure()->transform().localPosition().z, -0.55f, 1e-5f);

  SceneObject* extra = m.map.create->gameObject().CreateChild("extra");
  extra->CreateChild("Holder");
  auto* b = extra->AddComponent<LevelButton>();
  b->worldName = "w1";
  b->levelName = "2";
  b->fromZero = true;
  // This button was added after the save had loaded, so the delegate is raised once more to give
  // it its figure.
  DataManager::initDelegate.Raise();
  EXPECT_EQ(meshOf(b->figure()), meshOf(&figures[2]->root()));  // "2" from zero shows 2
  m.w.app.Step();
  EXPECT_EQ(extra->transform().childCount(), 1);
}

TEST(LevelSelect, OpeningScrollsToTheLevelInProgressAndFlashesIt) {
  MapWorld m(MapWorld::Small(), true);
  // Hidden first, so that the level in progress changes while the map is away and the next Show
  // has to find it.
  m.map.Show(false, m.w.camera);
  m.w.levels->nextLevel = LevelData("w1", "1");
  m.w.game->StartGame();
  m.w.app.Step();
  m.map.Show(true, m.w.camera);
  // The button sits at the strip's origin, which the view centres.
  EXPECT_FLOAT_EQ(m.StripX(), -WorldMapScene::kGroupOffset - m.Button(1).transform().localPosition().x);
  EXPECT_NEAR(m.ScreenOf(1).x, float(m.w.app.runtime().screen().width) * 0.5f, 0.5f);
  m.w.app.RunFrames(20);
  auto* r = m.Button(1).GetComponent<MeshRenderer>();
  ASSERT_TRUE(r->hasOwnMaterial());
  EXPECT_GT(r->material().color().r, r->material().color().g);  // on its way to red
  // Hidden, the flash stops white.
  m.map.Show(false, m.w.camera);
  EXPECT_EQ(r->material().color(), Rgba::White());
}

TEST(LevelSelect, OnlyUnlockedButtonsHopOneAfterAnotherAndTheCycleRepeats) {
  MapWorld m;
  const float rest = m.Button(0).transform().localScale().y;
  std::vector<int> hopStarts;
  bool up = false, lockedMoved = false;
  // At about 145 frames a cycle, 900 frames hold some six cycles, well over the two hop starts
  // needed to measure one.
  for (int frame = 0; frame < 900; ++frame) {
    m.w.app.Step();
    const bool now = m.Button(0).transform().localScale().y > rest + 0.01f;
    // up holds the state of the frame before, so a hop is counted once, on the frame it rises,
    // however long it lasts.
    if (now && !up) hopStarts.push_back(frame);
    up = now;
    // In a new save button 0 alone is unlocked. The others share its rest height and are compared
    // with it exactly, so the slightest movement shows.
    for (std::size_t i = 1; i < m.map.buttons.size(); ++i)
      lockedMoved |= m.Button(i).transform().localScale().y != rest;
  }
  EXPECT_FALSE(lockedMoved);
  ASSERT_GE(hopStarts.size(), 2u);
  // Five buttons × 0.15 s, then 100 frames: about 145 frames a cycle.
  const int period = hopStarts[1] - hopStarts[0];
  // 5 × 0.15 s is 0.75 s, or 45 frames at 60 a second, and 100 more make 145. The upper bound
  // leaves seven frames of slack.
  EXPECT_GE(period, 145);
  EXPECT_LE(period, 152);
}

}  // namespace
}  // namespace voxelle::testing
