// Browsing the shop in the real game: a drag, an arrow key, the wheel or an
// arrow button each bring the next character to the middle, and the screen
// names it and says how to get it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/app/HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelLook.h"
#include "game/app/GameScene.h"
#include "game/ui/InterfaceScene.h"
#include "game/shop/ScrollRectSnap_CS.h"
#include "game/ui/UIManager.h"
#include "support/TestGame.h"

using namespace voxelle;
namespace fs = std::filesystem;

namespace {

// Brings the assembled game, headless and on a save folder of its own, to the open shop. The
// process id in the folder name keeps test processes that run side by side out of each other's
// saves.
struct ShopGame {
  fs::path dir = fs::temp_directory_path() / ("voxelle-shop-browse-" + std::to_string(::getpid()));
  std::unique_ptr<HeadlessApp> app;
  std::unique_ptr<GameAssembly> game;
  InterfaceScene ui;
  ScrollRectSnap_CS* carousel = nullptr;

  ShopGame() {
    // A process id can come round again, so a folder left by an earlier run is cleared first; an
    // old save could change which character is owned and playing.
    fs::remove_all(dir);
    RuntimeOptions o;
    o.dataDir = dir;
    app = std::make_unique<HeadlessApp>(o);
    game = std::make_unique<GameAssembly>(app->runtime(), Platform{}, voxelle::testing::GameOptions(voxelle::testing::ShippedWorlds()));
    ui = game->ui;
    app->Step();
    app->RunFrames(60);  // a new save starts its first level
    // The game is inside a level by now, so the test leaves it first; the frames after each call
    // let the screens change before the next step relies on them.
    ui.ui->Exit(true);
    app->RunFrames(90);
    ui.ui->OpenShop();
    app->RunFrames(90);
    carousel = ui.ui->shop->GetComponent<ScrollRectSnap_CS>();
  }
  ~ShopGame() {
    // The game was built on the app's runtime, so it goes first. Both are released by hand because
    // the members would otherwise outlive this body, and the folder is deleted only once they are
    // gone.
    game.reset();
    app.reset();
    fs::remove_all(dir);
  }
  std::string Name() const { return carousel->nameCharacter->text; }
  std::string Status() const { return carousel->status->text; }
};

}  // namespace

TEST(ShopBrowsing, EachWayOfBrowsingBringsTheNextCharacterToTheMiddle) {
  const Vec2 mid{270, 480};
  struct Case {
    const char* how;
    std::function<void(ShopGame&, ScriptedInput&)> act;
  } cases[] = {
      {"a drag to the left", [&](ShopGame&, ScriptedInput& s) { s.Drag({420, mid.y}, {100, mid.y}, 16); }},
      {"the right arrow key",
       [](ShopGame&, ScriptedInput& s) { s.Events({InputEvent::KeyDown(Key::RightArrow)}).Events({InputEvent::KeyUp(Key::RightArrow)}); }},
      {"the wheel turned down", [](ShopGame&, ScriptedInput& s) { s.Events({InputEvent::MouseWheel({0, -1})}); }},
      {"the next arrow button",
       [](ShopGame& g, ScriptedInput&) {
         g.ui.ui->shop->transform().Find("NextCharacter")->gameObject().GetComponent<Button>()->onClick.Raise();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ShopGame g;
    ASSERT_NE(g.carousel, nullptr);
    ASSERT_EQ(g.Name(), "Cube");
    EXPECT_EQ(g.Status(), "Owned - playing now");
    EXPECT_TRUE(g.carousel->playButton->activeSelf());
    ScriptedInput script(g.app->runtime().input());
    c.act(g, script);
    // Plays out the frames the script still needs, then 120 more so that the strip can come to
    // rest before its position is read.
    g.app->RunFrames(script.framesLeft() + 120);
    EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, 1);
    EXPECT_EQ(g.Name(), "Cat");
    EXPECT_EQ(g.Status(), "Buy for 100 coins");
    EXPECT_TRUE(g.carousel->unlockButton->activeSelf()) << "a character not owned offers its price";
    EXPECT_FALSE(g.carousel->playButton->activeSelf());
    // The strip moves left as the index grows: character n is in the middle at x = -n *
    // itemDistance, so index 1 rests one itemDistance left of zero.
    EXPECT_NEAR(g.carousel->panel->transform().localPosition().x, -g.carousel->itemDistance, 1.f)
        << "the strip comes to rest with the new character in the middle";
  }
}

TEST(ShopBrowsing, StepsStopAtTheEndsOfTheRow) {
  ShopGame g;
  ScriptedInput script(g.app->runtime().input());
  script.Events({InputEvent::KeyDown(Key::LeftArrow)}).Events({InputEvent::KeyUp(Key::LeftArrow)});
  g.app->RunFrames(script.framesLeft() + 90);
  EXPECT_EQ(g.Name(), "Cube") << "nothing lies before the first character";
  const int last = int(g.carousel->characters.size()) - 1;
  // With 5 characters last is 4 and the loop makes 7 steps: four reach the end and three more must
  // change nothing. No frame runs between them, so steps have to add up without waiting for the
  // strip.
  for (int i = 0; i < last + 3; ++i) g.carousel->Step(1);
  g.app->RunFrames(200);
  EXPECT_EQ(ScrollRectSnap_CS::selectedCharacterID, last);
  EXPECT_NEAR(g.carousel->panel->transform().localPosition().x, -g.carousel->itemDistance * float(last), 1.f);
}
