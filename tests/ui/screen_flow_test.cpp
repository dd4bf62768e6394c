/*
 * Drives the interface frame by frame and checks which panels show, which game state results and
 * how long the change takes. A test sets a starting screen, makes a request by calling UIManager,
 * raising a game event or clicking a button, runs frames at 60 a second, then reads the outcome.
 * Screen changes such as About wait for full black, about 30 frames in, so a check made earlier
 * still sees the old screen. GameManager, LevelManager, DataManager and PlayerState are reached
 * through static members, so the tests that walk a table of screens build a fresh UiWorld for each
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/core/Log.h"
#include "game/hints/NoticeHint.h"
#include "game/ui/CountingNumber.h"
#include "game/shop/Purchaser.h"
#include "engine/input/ScriptedInput.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"

using namespace voxelle;
using voxelle::testing::UiWorld;

namespace {

// Remembers how dark the fade was, and when, the moment its object is shown.
class ShownProbe : public Behaviour {
  VOXELLE_COMPONENT(ShownProbe)
 public:
  // Must be set before the object is shown, because OnEnable reads it without a null check.
  UiImage* fade = nullptr;
  // Neither -1 can be a real reading, so a probe that was not enabled fails the comparisons
  // instead of passing by luck.
  float alpha = -1;
  long long frame = -1;
  // Runs inside the activation itself, so it catches the exact darkness at the change; a check
  // between frames could see the fade a step later. Showing the object again overwrites both
  // readings.
  void OnEnable() override {
    alpha = fade->color.a;
    frame = Runtime::Current().time().frameCount;
  }
};

const std::vector<std::string> kNoArgs;

// Goes to the menu without queuing a fade, so the request a test makes next is the first one
// pending.
void ToMenu(UIManager& m) {
  m.SetUIInGame(false);
  m.ActiveMain(true);
}

}  // namespace

TEST(Fade, TheChangeHappensBehindFullBlackAndASecondRequestIsLost) {
  UiWorld u;
  UIManager& m = u.m();
  ToMenu(m);
  auto* probe = m.aboutTable->AddComponent<ShownProbe>();
  probe->fade = m.fade;
  // Taken before the request, so the differences below count frames from the moment About was
  // asked for.
  const long long asked = u.w.app.runtime().time().frameCount;
  m.About();
  EXPECT_TRUE(m.fading());
  EXPECT_TRUE(UiWorld::Shown(&m.fade->gameObject()));
  EXPECT_TRUE(m.fade->raycastTarget) << "nothing underneath can be pressed";
  // 1/60 s over 0.5 s is 0.0333, times 255 is 8.5, cut down to 8. Rounding up would give 9 and
  // fail here.
  EXPECT_FLOAT_EQ(m.fade->color.a, 8.f / 255.f) << "the first frame: 1/60 s of 0.5 s, truncated";
  // Ten frames is well inside the 30 that the darkening takes, so the shop is asked for while the
  // about change is still waiting.
  u.Frames(10);
  m.OpenShop();  // asked for while the first fade runs
  // Both requests count as pending although one will be dropped; the count must still return to 0
  // at the end, or the lost request would linger.
  EXPECT_EQ(m.pendingChanges(), 2u);
  u.Frames(70);
  EXPECT_FLOAT_EQ(probe->alpha, 1.f);
  // Half a second at 60 frames a second is 30 frames, with one more allowed for the frame in which
  // the change is carried out.
  EXPECT_GE(probe->frame - asked, 30);
  EXPECT_LE(probe->frame - asked, 31);
  EXPECT_TRUE(UiWorld::Shown(m.aboutTable));
  EXPECT_FALSE(UiWorld::Shown(m.main));
  EXPECT_FALSE(UiWorld::Shown(m.shop)) << "the second request is lost";
  EXPECT_FALSE(m.fading());
  EXPECT_EQ(m.pendingChanges(), 0u);
  EXPECT_FALSE(UiWorld::Shown(&m.fade->gameObject()));
  EXPECT_FALSE(m.fade->raycastTarget);

  m.BackAbout();  // once the screen is clear, a request goes through again
  u.Frames(70);
  EXPECT_TRUE(UiWorld::Shown(m.main));
  EXPECT_TRUE(UiWorld::Shown(m.buttonsBottom));
  EXPECT_FALSE(UiWorld::Shown(m.aboutTable));
}

TEST(Fade, WithoutAnOverlayTheChangeIsImmediate) {
  voxelle::testing::TinyWorld w({voxelle::testing::Walk()});
  // No frame is run between this call and the checks, so the result cannot have been left to a
  // later frame.
  UIManager::instance->StartGame();
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_NE(w.levels->data, nullptr);
}

TEST(LoseAndWin, TheInGameInterfaceGoesAtOnceAndThePanelFollows085sLater) {
  struct Case {
    const char* what;
    // Points at the static delegate itself, so raising it reaches the handlers UIManager
    // subscribed when the world was built.
    GameManager::EventDelegate* event;
    bool win;
  };
  for (const Case& c : {Case{"lose", &GameManager::loseGameDelegate, false},
                        Case{"win", &GameManager::winGameDelegate, true}}) {
    SCOPED_TRACE(c.what);
    UiWorld u;
    UIManager& m = u.m();
    m.SetUIInGame(true);
    ASSERT_TRUE(UiWorld::Shown(m.inGame));
    // Counted before the event, so sounds played while setting up do not matter.
    const std::size_t sounds = u.services.audio.oneShots().size();
    c.event->Raise(kNoArgs);
    if (c.win) {
      // Asserted rather than expected, because back() on an empty list would be undefined.
      ASSERT_EQ(u.services.audio.oneShots().size(), sounds + 1) << "the victory sound plays at once";
      EXPECT_EQ(u.services.audio.oneShots().back().clip, "victory");
    }
    // Checked with no frame run since the event: the in-game interface may not wait for the
    // panel's delay.
    EXPECT_FALSE(UiWorld::Shown(m.inGame));
    EXPECT_FALSE(UiWorld::Shown(m.coinText));
    SceneObject* panel = c.win ? m.winTable : m.gameOverTable;
    SceneObject* other = c.win ? m.gameOverTable : m.winTable;
    int frames = 0;
    // The cap of 200 stops a panel that does not appear from hanging the test; the count then
    // fails the upper bound below.
    while (!UiWorld::Shown(panel) && frames < 200) {
      u.Frames(1);
      ++frames;
    }
    // 0.85 times 60 is 51 frames, and the upper bound leaves two frames of slack.
    EXPECT_GE(frames, 51) << "0.85 s at 60 frames a second";
    EXPECT_LE(frames, 53);
    EXPECT_FALSE(UiWorld::Shown(other));
  }
}

TEST(LoseAndWin, ReplayAndReviveFromTheLosePanelReturnToTheGame) {
  for (const char* button : {"GameOverTable/Card/Replay", "GameOverTable/Card/Revive"}) {
    SCOPED_TRACE(button);
    UiWorld u;
    UIManager& m = u.m();
    GameManager::loseGameDelegate.Raise(kNoArgs);
    // Set by hand so that the return to Playing checked at the end is a real change of state.
    GameManager::Instance->SetState(GameState::Lose);
    // Longer than the 53 frames the panel may take to follow the event.
    u.Frames(60);
    ASSERT_TRUE(UiWorld::Shown(m.gameOverTable));
    Button* b = u.ButtonAt(button);
    ASSERT_NE(b, nullptr);
    // Calls the handler directly, so neither raycasts nor the fade's blocking play a part; the tap
    // test further down covers the pointer.
    b->onClick();
    u.Frames(70);
    EXPECT_FALSE(UiWorld::Shown(m.gameOverTable));
    EXPECT_TRUE(UiWorld::Shown(m.inGame));
    EXPECT_TRUE(UiWorld::Shown(m.coinText));
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
  }
}

TEST(Counters, UpdateCoinSetsEveryCounterAtOnceAndCountCoinTicksThemUpToTheBalance) {
  UiWorld u;
  UIManager& m = u.m();
  // With the list empty the call must still record the balance in shownCoin, as that is what later
  // counting starts from.
  m.coinTexts.clear();
  m.UpdateCoin(5);  // no counter: nothing to do
  EXPECT_EQ(m.shownCoin, 5);

  SceneObject* holder = u.w.app.scene().CreateObject("Counters");
  // Two counters, so that updating just the first one would be noticed.
  for (int i = 0; i < 2; ++i) m.coinTexts.push_back(holder->CreateChild("t")->AddComponent<Text>());
  m.UpdateCoin(42);
  for (Text* t : m.coinTexts) EXPECT_EQ(t->text, "42") << "a balance is shown at once";

  // Gains tick up (a big one in bigger steps); a loss is shown at once.
  struct Case {
    // The rows depend on their order, as each starts from the balance the one before left: 42 to
    // 43 is one tick, 43 to 46 three, 46 to 446 would be 400 single steps and is held to
    // kMostTicks, and 446 to 12 is one jump down.
    int to;
    int changes;
    bool pops;
  } cases[] = {{43, 1, true}, {46, 3, true}, {446, CountingNumber::kMostTicks, true}, {12, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Read before CountCoin, which may already change the text.
    const int from = std::stoi(m.coinTexts.front()->text);
    m.CountCoin(c.to);
    EXPECT_EQ(m.shownCoin, c.to);
    // Counts a change made inside CountCoin itself. The frame loop compares only texts from one
    // frame to the next, so without this the loss from 446 to 12 would count as 0 changes.
    int changes = from == std::stoi(m.coinTexts.front()->text) ? 0 : 1;
    float biggest = m.coinTexts.front()->transform().localScale().x;
    // 90 frames must be enough for both the last tick and its pop to finish, since the scale is
    // expected back at exactly 1 afterwards.
    for (int frame = 0; frame < 90; ++frame) {
      const std::string before = m.coinTexts.front()->text;
      u.Frames(1);
      const std::string now = m.coinTexts.front()->text;
      if (now != before) {
        ++changes;
        // Holds for the loss row too, because its jump down happens before this loop starts.
        EXPECT_GT(std::stoi(now), std::stoi(before)) << "only ever up";
      }
      biggest = std::max(biggest, m.coinTexts.front()->transform().localScale().x);
    }
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(biggest > 1.1f, c.pops) << "a tick pops, a loss does not";
    for (Text* t : m.coinTexts) {
      EXPECT_EQ(t->text, std::to_string(c.to));
      EXPECT_FLOAT_EQ(t->transform().localScale().x, 1.f);
    }
  }
}

TEST(Counters, ALevelStartShowsTheSavedBalance) {
  UiWorld u;
  DataManager::instance->SetCoin(17);
  // The balance must be saved before this call, which is what copies it to the counters; no frame
  // is run in between.
  GameManager::Instance->StartGame();
  EXPECT_EQ(u.m().coinTexts.front()->text, "17");
}

TEST(Inventory, ShowInventoryShowsOneIconPerItemAndNeverAddsUp) {
  UiWorld u;
  UIManager& m = u.m();
  m.ShowInventory({"key", "key", "gem"});
  // The same list again: if the old icons were kept there would be 6. The duplicate key still gets
  // its own icon, so the count is 3 and not 2.
  m.ShowInventory({"key", "key", "gem"});
  // Gives removals that wait for the end of the frame time to happen before the children are
  // counted.
  u.Frames(1);
  EXPECT_EQ(m.contentInventory->children().size(), 3u);
  for (const auto& icon : m.contentInventory->children()) EXPECT_TRUE(icon->transform().localScale() == Vec3(1, 1, 1));
  m.ShowInventory({});
  u.Frames(1);
  EXPECT_TRUE(m.contentInventory->children().empty());
}

TEST(Buttons, EveryPanelButtonDoesWhatItIsBoundTo) {
  struct Case {
    const char* button;
    // Brings up the screen the button belongs to, and after is asked once the click has had 70
    // frames to take effect.
    std::function<void(UIManager&)> before;
    std::function<bool(UIManager&)> after;
  };
  // The lambdas below hold this by reference, so it has to live as long as the table.
  const auto shown = UiWorld::Shown;
  const Case cases[] = {
      {"ButtonsBottom/Options", ToMenu, [&](UIManager& m) { return shown(m.optionTable); }},
      {"OptionTable/Card/Back", [](UIManager& m) { m.OptionButton(); }, [&](UIManager& m) { return !shown(m.optionTable); }},
      {"ButtonsBottom/About", ToMenu, [&](UIManager& m) { return shown(m.aboutTable) && !shown(m.main); }},
      {"AboutTable/Card/Back", [](UIManager& m) { m.aboutTable->SetActive(true); m.ActiveMain(false); },
       [&](UIManager& m) { return !shown(m.aboutTable) && shown(m.main); }},
      {"ButtonsBottom/Shop", ToMenu, [&](UIManager& m) { return shown(m.shop) && shown(m.coinText) && !shown(m.main); }},
      {"Shop/Back", [](UIManager& m) { m.shop->SetActive(true); m.ActiveMain(false); },
       [&](UIManager& m) { return !shown(m.shop) && !shown(m.coinText) && shown(m.main); }},
      {"PurchaseTable/Card/Back", [](UIManager& m) { m.PurchaseCoinButton(); },
       [&](UIManager& m) { return !shown(m.purchaseTable) && !m.purchaseReviveShown; }},
      {"PurchaseHintTable/Card/Back", [](UIManager& m) { m.PurchaseHintButton(); },
       [&](UIManager& m) { return !shown(m.purchaseHintTable) && !m.purchaseHintShown; }},
      {"Main/Play", [](UIManager& m) { ToMenu(m); GameManager::Instance->SetState(GameState::None); }, [&](UIManager& m) {
         // Play leads to the level selection and not into a level, so the state must still be the
         // None that was set beforehand.
         return shown(m.levelSelect) && !shown(m.main) && !shown(m.buttonsBottom) && !shown(m.inGame) &&
                GameManager::gameState == GameState::None;
       }},
      {"LevelSelect/Back", [](UIManager& m) { m.levelSelect->SetActive(true); m.ActiveMain(false); },
       [&](UIManager& m) { return !shown(m.levelSelect) && shown(m.main) && shown(m.buttonsBottom); }},
      {"InGame/Home", [](UIManager& m) { m.SetUIInGame(true); }, [&](UIManager& m) {
         return shown(m.main) && !shown(m.inGame) && GameManager::gameState == GameState::None;
       }},
      {"GameOverTable/Card/Home", [](UIManager& m) { m.gameOverTable->SetActive(true); },
       [&](UIManager& m) { return shown(m.main) && !shown(m.gameOverTable); }},
      {"WinTable/Card/Home", [](UIManager& m) { m.winTable->SetActive(true); },
       [&](UIManager& m) { return shown(m.main) && !shown(m.winTable); }},
      {"WinTable/Card/NextLevel", [](UIManager& m) {
         // Next level starts whatever nextLevel holds, so it is filled in as a win would leave it;
         // w1 and 1 then load as W1L1.
         LevelManager::Instance->nextLevel = LevelData("w1", "1");
         m.winTable->SetActive(true);
       },
       [&](UIManager& m) {
         return shown(m.inGame) && !shown(m.winTable) && LevelManager::Instance->LoadingLevel() == "W1L1";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    UiWorld u;
    u.w.Settle();
    c.before(u.m());
    Button* b = u.ButtonAt(c.button);
    // A missing button ends the whole test, so the rows after it are not tried.
    ASSERT_NE(b, nullptr);
    b->onClick();
    u.Frames(70);
    EXPECT_TRUE(c.after(u.m()));
  }
}

TEST(Buttons, ATapOnPlayGoesThroughThePointerRouter) {
  UiWorld u;
  // The test does not call it again, but it has to stay alive while the frames run for the tap to
  // be routed.
  EventSystem events(u.w.app.runtime());
  UIManager& m = u.m();
  ToMenu(m);
  GameManager::Instance->SetState(GameState::None);
  Button* play = u.ButtonAt("Main/Play");
  ASSERT_NE(play, nullptr);
  const auto corners = RectTransform::Resolve(play->gameObject()).ScreenCorners();
  // The average of two opposite corners is the middle of the button.
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  u.w.script.Tap(centre);
  // The scripted tap is played out first, then the fade gets its 70 frames.
  u.Frames(u.w.script.framesLeft() + 70);
  EXPECT_TRUE(UiWorld::Shown(m.levelSelect));
  EXPECT_FALSE(UiWorld::Shown(m.main));
}

TEST(Exit, IsRefusedWhileTheControlsAreLockedUnlessForced) {
  UiWorld u;
  UIManager& m = u.m();
  m.SetUIInGame(true);
  int quits = 0;
  m.QuitInGameNotifier += Delegate<>([&] { ++quits; });
  // A static flag that outlives this test, so it is cleared on the last line. The checks in
  // between are expectations and not assertions, so a failure cannot skip that.
  PlayerState::isLockController = true;
  LogCapture logs;
  m.Exit(false);
  EXPECT_TRUE(logs.Contains("[BackToHome] Skipped !"));
  // A refusal comes before any effect: no fade begins and the quit listeners are not told. The
  // forced call does both at once.
  EXPECT_FALSE(m.fading());
  EXPECT_EQ(quits, 0);
  m.Exit(true);
  EXPECT_TRUE(m.fading());
  EXPECT_EQ(quits, 1);
  PlayerState::isLockController = false;
}

TEST(Purchases, ARevivePackBoughtFromTheOfferClosesItAndRevivesAtOnce) {
  UiWorld u;
  UIManager& m = u.m();
  GameManager::loseGameDelegate.Raise(kNoArgs);
  GameManager::Instance->SetState(GameState::Lose);
  u.Frames(60);
  m.PurchaseCoinButton();
  ASSERT_TRUE(UiWorld::Shown(m.purchaseTable));
  EXPECT_TRUE(m.purchaseReviveShown);
  // The offer is open, so this purchase is spent on the spot.
  Purchaser::buySaveMeComplete.Raise();
  EXPECT_FALSE(UiWorld::Shown(m.purchaseTable));
  EXPECT_FALSE(m.purchaseReviveShown);
  EXPECT_EQ(GameManager::gameState, GameState::Playing) << "the revive is used at once";

  // Read after the first revive was used, so that any difference comes from the second purchase
  // event alone. With the offer closed the interface must not spend a revive.
  const int kept = DataManager::instance->GetSaveMe();
  Purchaser::buySaveMeComplete.Raise();  // bought elsewhere, the offer closed
  EXPECT_EQ(DataManager::instance->GetSaveMe(), kept);
}

TEST(LastLevel, WinningItUnlocksNothingAndNextLeadsToTheWorldMap) {
  UiWorld u;
  // w1.1 becomes a last level: its exit names no level.
  const auto last = voxelle::testing::FixtureLevels({"game/levels/last.json"});
  ASSERT_EQ(last.size(), 1u);
  // Index 1 is w1.1. The swap has to come before StartGame, which loads the level.
  u.w.levels->worlds[0].levels[1] = last[0];
  UIManager& m = u.m();
  // The unlock list is compared by size, so an added entry of any name would show.
  const std::size_t unlockedBefore = std::get<TextList>(*DataManager::instance->gameData().data->Find(DataManager::LEVEL_UNLOCK_KEY)).size();
  LevelManager::Instance->nextLevel = LevelData("w1", "1");
  m.StartGame();
  u.Frames(70);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  // Two rolls take the cube to the exit, which the change from Playing to Win confirms.
  u.w.Roll('D');
  u.w.Roll('D');
  ASSERT_EQ(GameManager::gameState, GameState::Win);
  EXPECT_EQ(std::get<TextList>(*DataManager::instance->gameData().data->Find(DataManager::LEVEL_UNLOCK_KEY)).size(), unlockedBefore)
      << "nothing was unlocked";
  // A world and level that are both blank, joined in the style of w1.1, would give this key.
  EXPECT_FALSE(DataManager::instance->CheckUnlockLevel("."));
  // Past the 0.85 s, about 51 frames, after which the win panel appears.
  u.Frames(60);
  ASSERT_TRUE(UiWorld::Shown(m.winTable));
  u.ButtonAt("WinTable/Card/NextLevel")->onClick();
  u.Frames(70);
  EXPECT_TRUE(UiWorld::Shown(m.levelSelect)) << "the player is left at the world map";
  EXPECT_FALSE(UiWorld::Shown(m.winTable));
  EXPECT_FALSE(UiWorld::Shown(m.inGame));
  EXPECT_EQ(GameManager::gameState, GameState::None);
  EXPECT_EQ(LevelManager::Instance->data, nullptr) << "the won level was cleared, not played again";
}


TEST(Fade, APanelsCardPopsInAndSettlesAtItsSize) {
  struct Case {
    const char* what;
    // Pointers to members let one loop open either panel and then find its card.
    void (UIManager::*open)();
    SceneObject* UIManager::*panel;
  } cases[] = {
      {"options", &UIManager::OptionButton, &UIManager::optionTable},
      {"about", &UIManager::About, &UIManager::aboutTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld u;
    UIManager& m = u.m();
    ToMenu(m);
    (m.*c.open)();
    Transform* card = (m.*c.panel)->transform().Find("Card");
    ASSERT_NE(card, nullptr);
    // Both start at the settled size, so passing the limits below takes a frame that was really
    // smaller and one that was really larger.
    float smallest = 1, largest = 1;
    bool seen = false;
    for (int frame = 0; frame < 90; ++frame) {
      u.Frames(1);
      // The about panel stays hidden until full black, so its first frames say nothing about the
      // card.
      if (!card->gameObject().activeInHierarchy()) continue;
      seen = true;
      smallest = std::min(smallest, card->localScale().x);
      largest = std::max(largest, card->localScale().x);
    }
    ASSERT_TRUE(seen);
    EXPECT_LT(smallest, 0.98f) << "it grows in";
    EXPECT_GT(largest, 1.f) << "just past its size";
    EXPECT_FLOAT_EQ(card->localScale().x, 1.f) << "and settles";
  }
}
