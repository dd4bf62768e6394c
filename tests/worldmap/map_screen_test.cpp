// The world map as a screen of the game: the main menu's play button opens
// it, its back button returns to the menu, and a level button starts play.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ui/UiWorld.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "game/worldmap/LevelButton.h"
#include "game/catalogue/LevelManager.h"
#include "game/worldmap/Scrollview3D.h"
#include "game/worldmap/WorldMapFlow.h"

namespace voxelle::testing {
namespace {

// The interface of the game with its world map over a world of three levels.
struct MapScreen {
  static std::shared_ptr<Template> Level() { return Walk(); }

  // A third level, so the level in progress can sit between two others.
  UiWorld u{InterfaceScene::Options{}, {Level(), Level(), Level()}};
  // Built from the runtime inside u, so it must stay declared after u: members are initialised in
  // the order of their declaration.
  EventSystem events{u.w.app.runtime()};
  WorldMapFlow* flow = nullptr;
  Camera* gameCamera = nullptr;

  // Leaves each test at the main menu with the map hidden and the level that was running left.
  MapScreen() {
    // Taken before the map is first opened, while the main camera is still the game's own; opening
    // the map makes its camera the main one.
    gameCamera = Camera::main();
    flow = u.w.assembly->worldMap;  // the game's own
    u.w.Settle();
    ToMenu();
  }
  UIManager& m() { return u.m(); }
  // Exit only begins the change of screen. The 70 frames carry it through, so that the menu's
  // buttons can be tapped when this returns.
  void ToMenu() {
    m().Exit(true);
    u.Frames(70);
  }
  void TapAt(Vec2 p) {
    u.w.script.Tap(p);
    u.Frames(u.w.script.framesLeft() + 70);  // the tap, then the fade
  }
  // A failed ASSERT in here returns from this helper only: the failure is recorded, but the
  // calling test goes on without the tap.
  void TapButton(const std::string& path) {
    Button* b = u.ButtonAt(path);
    ASSERT_NE(b, nullptr) << path;
    const auto corners = RectTransform::Resolve(b->gameObject()).ScreenCorners();
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the button.
    TapAt((corners[0] + corners[2]) * 0.5f);
  }
  // Takes names such as "w1.0" and gives null when no button matches. The pointer holds only while
  // the map is not rebuilt; after a change of the catalogue the button has to be looked up again.
  LevelButton* ButtonOf(const std::string& name) {
    for (LevelButton* b : flow->map.buttons)
      if (b->worldName + "." + b->levelName == name) return b;
    return nullptr;
  }
  Vec2 ScreenOf(const LevelButton& b) {
    const Vec3 p = flow->map.camera->WorldToScreenPoint(b.transform().position());
    return {p.x, p.y};
  }
  Vec2 ScreenCentre() {
    const Screen& s = u.w.app.runtime().screen();
    return {s.width * 0.5f, s.height * 0.5f};
  }
  // Asks both the flow and the scene, so a map that the flow calls shown but whose root is
  // inactive still counts as hidden.
  bool MapShown() { return flow->shown() && flow->map.root->activeInHierarchy(); }
  static Rgba ColourOf(const LevelButton& b) { return b.GetComponent<MeshRenderer>()->material().color(); }
};

bool Shown(SceneObject* o) { return UiWorld::Shown(o); }

TEST(MapScreen, PlayOpensTheMapAsItsOwnScreenAndBackReturnsToTheMenu) {
  MapScreen s;
  ASSERT_FALSE(s.MapShown()) << "the map never shows behind the main menu";
  s.TapButton("Main/Play");
  EXPECT_TRUE(Shown(s.m().levelSelect));
  EXPECT_FALSE(Shown(s.m().main));
  EXPECT_FALSE(Shown(s.m().buttonsBottom));
  EXPECT_EQ(GameManager::gameState, GameState::None) << "no level starts before one is chosen";
  EXPECT_TRUE(s.MapShown());
  EXPECT_EQ(Camera::main(), s.flow->map.camera);
  EXPECT_FALSE(s.gameCamera->enabled);
  EXPECT_EQ(s.flow->currentWorld(), "w1");
  auto* title = s.m().levelSelect->transform().Find("WorldName")->gameObject().GetComponent<Text>();
  EXPECT_EQ(title->text, "World 1");

  s.TapButton("LevelSelect/Back");
  EXPECT_TRUE(Shown(s.m().main));
  EXPECT_TRUE(Shown(s.m().buttonsBottom));
  EXPECT_FALSE(Shown(s.m().levelSelect));
  EXPECT_FALSE(s.MapShown());
  EXPECT_TRUE(s.gameCamera->enabled);
  EXPECT_EQ(Camera::main(), s.gameCamera);
}

TEST(MapScreen, TheMapOpensOnTheLevelInProgressFlashingAndATapOnItPlaysIt) {
  for (const char* inProgress : {"w1.0", "w1.1", "w1.2"}) {
    SCOPED_TRACE(inProgress);
    MapScreen s;
    // The first level is open in a new save, so only the other two need unlocking before they can
    // be in progress.
    for (const char* l : {"w1.1", "w1.2"}) DataManager::instance->UnLockLevel(l);
    // Character 3 of "w1.2" is '2', the level's name. This works only while world and level have
    // one digit each.
    DataManager::instance->SetLevelPlaying(LevelData("w1", std::string(1, inProgress[3])));
    s.TapButton("Main/Play");
    ASSERT_TRUE(s.MapShown());
    LevelButton* current = s.ButtonOf(inProgress);
    ASSERT_NE(current, nullptr);
    const Vec2 at = s.ScreenOf(*current), centre = s.ScreenCentre();
    EXPECT_NEAR(at.x, centre.x, 2.f) << "the level in progress opens in the middle of the screen";
    // White has green at 1 and the flash runs towards red, which lowers green. A value under 0.95
    // therefore means flashing, and the other buttons must stay above 0.99.
    const Rgba flash = MapScreen::ColourOf(*current);
    EXPECT_LT(flash.g, 0.95f) << "its button flashes";
    for (LevelButton* b : s.flow->map.buttons) {
      if (b != current) {
        EXPECT_GT(MapScreen::ColourOf(*b).g, 0.99f) << b->gameObject().name();
      }
    }

    s.TapAt(at);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_EQ(DataManager::instance->GetLevelPlaying()->DisplayName(), inProgress);
    EXPECT_TRUE(Shown(s.m().inGame));
    EXPECT_FALSE(Shown(s.m().levelSelect));
    EXPECT_FALSE(s.MapShown());
    EXPECT_EQ(Camera::main(), s.gameCamera);
  }
}

TEST(MapScreen, ALockedLevelIsPadlockedAndATapOnItStartsNothing) {
  MapScreen s;
  s.TapButton("Main/Play");
  ASSERT_TRUE(s.MapShown());
  LevelButton* open = s.ButtonOf("w1.0");
  LevelButton* locked = s.ButtonOf("w1.1");
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->isUnlocked());
  ASSERT_NE(locked->lockMark, nullptr);
  EXPECT_TRUE(locked->lockMark->activeSelf()) << "the padlock shows";
  EXPECT_FALSE(open->lockMark->activeSelf());
  EXPECT_LT(MapScreen::ColourOf(*locked).g, 0.6f) << "a locked block is dimmed";
  EXPECT_NE(open->transform().Find("CurrentLevel"), nullptr) << "the level in progress carries the arrow";

  // Dragged into the middle, then tapped: the level does not start.
  s.u.w.script.Drag(s.ScreenOf(*locked), s.ScreenCentre(), 20);
  // The camera follows a drag smoothly, so the extra 60 frames let it come to rest before the
  // button's place on the screen is read for the tap.
  s.u.Frames(s.u.w.script.framesLeft() + 60);
  s.TapAt(s.ScreenOf(*locked));
  EXPECT_EQ(GameManager::gameState, GameState::None);
  EXPECT_TRUE(s.MapShown());
  EXPECT_NE(DataManager::instance->GetLevelPlaying()->DisplayName(), "w1.1");

  DataManager::instance->UnLockLevel("w1.1");
  // Locks are looked at when the map opens, so it has to be left and opened again for the change
  // to show.
  s.TapButton("LevelSelect/Back");
  ASSERT_FALSE(s.MapShown());
  s.TapButton("Main/Play");
  // The pointer from before is still good here: the catalogue has not changed, so reopening keeps
  // the same buttons.
  EXPECT_FALSE(locked->lockMark->activeSelf()) << "unlocked meanwhile: the padlock goes";
  EXPECT_GT(MapScreen::ColourOf(*locked).g, 0.99f);
}

TEST(MapScreen, TheSkyStaysDeepAfterALevelWasPlayed) {
  MapScreen s;
  s.TapButton("Main/Play");
  // A level has to be played first, because the check is about the map's background after the
  // game's own scene has been in use.
  s.TapAt(s.ScreenOf(*s.ButtonOf("w1.0")));
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  s.ToMenu();
  s.TapButton("Main/Play");
  ASSERT_TRUE(s.MapShown());
  const Rgba sky = s.flow->map.camera->backgroundColor;
  // The largest of the three channels is under the limit, so each of them is.
  EXPECT_LT(std::max({sky.r, sky.g, sky.b}), 0.65f) << "the title and the help stay readable";
}

TEST(MapScreen, TheMapHoldsEveryLevelOfTheCatalogueAndFollowsItsChanges) {
  MapScreen s;
  ASSERT_EQ(s.flow->map.buttons.size(), 3u);
  // A world arrives later (a downloaded package): the next opening shows it.
  World w2;
  w2.name = "w2";
  for (int i = 0; i < 4; ++i) w2.levels.push_back(MapScreen::Level());
  LevelManager::Instance->worlds.push_back(std::move(w2));
  // Unlocked while its world has no buttons yet, so the button built later has to take its state
  // from the save.
  DataManager::instance->UnLockLevel("w2.3");
  s.TapButton("Main/Play");
  ASSERT_TRUE(s.MapShown());
  // The three levels of w1 and the four of the new world.
  ASSERT_EQ(s.flow->map.buttons.size(), 7u);
  // The search includes inactive objects, so an old map that was merely hidden would be counted as
  // well.
  EXPECT_EQ(s.u.w.app.scene().FindObjectsOfType<Scrollview3D>(true).size(), 1u) << "the old map is gone";
  LevelButton* last = s.ButtonOf("w2.3");
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->isUnlocked());
  ASSERT_NE(last->figure(), nullptr);
  EXPECT_TRUE(last->figure()->activeSelf()) << "an unlocked level of the new world shows its number";
  EXPECT_FALSE(s.ButtonOf("w2.2")->isUnlocked());

  // Locks are checked again on every opening of the rebuilt map.
  s.TapButton("LevelSelect/Back");
  DataManager::instance->UnLockLevel("w2.2");
  s.TapButton("Main/Play");
  EXPECT_TRUE(s.ButtonOf("w2.2")->isUnlocked());
  s.u.Frames(2);
  // Reopening with the same catalogue must not add buttons: still 3 + 4.
  EXPECT_EQ(s.flow->map.buttons.size(), 7u);
}

// The number is used only when the w is followed by digits and nothing else. "w12" becomes "World
// 12", while "w" has no digit and "w2b" has a letter after its digit, so both stay as they are.
TEST(MapScreen, WorldTitles) {
  EXPECT_EQ(WorldMapFlow::WorldTitle("w1"), "World 1");
  EXPECT_EQ(WorldMapFlow::WorldTitle("w12"), "World 12");
  EXPECT_EQ(WorldMapFlow::WorldTitle("file"), "file");
  EXPECT_EQ(WorldMapFlow::WorldTitle("w"), "w");
  EXPECT_EQ(WorldMapFlow::WorldTitle("w2b"), "w2b");
}

}  // namespace
}  // namespace voxelle::testing
