/*
 * Checks small interface parts one at a time: the title card, quote line, revive counter, canvas
 * scale weight and debug overlays. Plain tables and functions are tested without a scene, the rest
 * inside a UiWorld or a HeadlessApp. Several of these parts refresh when they are enabled, so the
 * tests hide an object, change its data and show it again to trigger the update.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiWorld.h"
#include "engine/core/Api.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/GuiLabel.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/services/Debugger.h"
#include "game/ui/CustomScaleUI.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LevelNameUI.h"
#include "game/ui/Quotes.h"
#include "game/ui/SaveMe.h"

using namespace voxelle;
using voxelle::testing::UiWorld;

TEST(TitleCard, NamesEveryLevelOfTheThreeWorlds) {
  // Built outside a scene, as only its table of names is read.
  LevelNameUI card;
  ASSERT_EQ(card.info.size(), 31u);
  // 11 + 10 + 10 makes 31, the size of the table, so finding each of these keys also proves that
  // there is no extra one.
  const std::pair<const char*, int> worlds[] = {{"w1", 11}, {"w2", 10}, {"w3", 10}};
  // A set drops duplicates, so 31 entries mean that no two levels share a name.
  std::set<std::string> names;
  for (const auto& [world, count] : worlds)
    for (int i = 0; i < count; ++i) {
      const auto it = card.info.find(std::string(world) + "." + std::to_string(i));
      ASSERT_NE(it, card.info.end()) << world << "." << i;
      names.insert(it->second);
    }
  EXPECT_EQ(names.size(), 31u);
  // Compared letter for letter, so a spelling changed in the table has to be changed here as well.
  EXPECT_EQ(card.info.at("w1.0"), "Voxelle");
  EXPECT_EQ(card.info.at("w1.10"), "Two Worlds");
  EXPECT_EQ(card.info.at("w2.7"), "Not again ?");
  EXPECT_EQ(card.info.at("w3.1"), "Acient Legacy");
  EXPECT_EQ(card.info.at("w3.9"), "Krakken");
}

TEST(TitleCard, HoldsTheNameForOneAndAHalfSecondsThenFadesWithinOne) {
  UiWorld u;
  LevelNameUI& card = *u.ui.titleCard;
  SceneObject* inGame = u.m().inGame;
  inGame->SetActive(false);
  // The card reads nextLevel as the in-game interface is enabled, so it has to be set while that
  // is hidden.
  LevelManager::Instance->nextLevel = LevelData("w1", "10");
  inGame->SetActive(true);
  EXPECT_EQ(card.levelName->text, "Two Worlds");
  EXPECT_TRUE(card.levelName->color == card.startColor);
  EXPECT_TRUE(card.backGround->color == card.backgroundColor);
  // 89 frames are 1.483 s, one frame short of the 1.5 s hold.
  u.Frames(89);
  EXPECT_TRUE(card.levelName->color == card.startColor) << "still fully visible";
  int fading = 0;
  // Waits for exactly endColor, so a fade that stops just short of it runs into the cap of 200 and
  // fails the limit below.
  while (!(card.levelName->color == card.endColor) && fading < 200) {
    u.Frames(1);
    ++fading;
  }
  // One second is 60 frames, with two of slack.
  EXPECT_LE(fading, 62);
  EXPECT_LT(card.backGround->color.a, 0.01f) << "the band fades alongside";

  inGame->SetActive(false);
  // w2 has levels 0 to 9, so there is no w2.10; the card then keeps its previous text and does not
  // go blank.
  LevelManager::Instance->nextLevel = LevelData("w2", "10");  // not in the table
  inGame->SetActive(true);
  EXPECT_EQ(card.levelName->text, "Two Worlds");
}

TEST(Quotes, TheBuiltInListAndTheQuotationMarks) {
  Quotes q;
  const auto& d = q.data();
  ASSERT_EQ(d.size(), 63u);
  EXPECT_EQ(d[1], "[Tip] Is this level too hard ? tweet it to us @voxellegame");
  EXPECT_EQ(d[5], "Do something because you enjoy the process, not the result.");
  EXPECT_EQ(d.back(), "The way is not in the sky. The way is in the heart. ");
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d[std::size_t(i)].rfind("[Tip] ", 0), 0u);
  EXPECT_EQ(std::set<std::string>(d.begin(), d.end()).size(), 63u) << "no line twice";

  UiWorld u;
  SceneObject* o = u.w.app.scene().CreateObject("Quote");
  auto* quotes = o->AddComponent<Quotes>();
  quotes->quote = o->AddComponent<Text>();
  // This list serves until the component has started; the frame run below switches the picks to
  // the built-in lines.
  quotes->quotes = {"from the scene"};
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(quotes->quote->text, "\"from the scene\"") << "the first pick comes before the start";
  u.Frames(1);
  for (int i = 0; i < 20; ++i) {
    o->SetActive(false);
    o->SetActive(true);
    const std::string& t = quotes->quote->text;
    // Strips the quotation marks at both ends, since the list holds the bare lines.
    const std::string line = t.substr(1, t.size() - 2);
    EXPECT_TRUE(t.front() == '"' && t.back() == '"');
    EXPECT_NE(std::find(d.begin(), d.end(), line), d.end()) << t;
  }
}

TEST(SaveMeCounter, ShowsTheRevivesAndFollowsTheirChanges) {
  UiWorld u;
  SceneObject* o = u.w.app.scene().CreateObject("Counter");
  auto* counter = o->AddComponent<SaveMe>();
  counter->saveMe = o->AddComponent<Text>();
  // The text was assigned after the component was added, so it is enabled anew to fill it in.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(counter->saveMe->text, std::to_string(DataManager::instance->GetSaveMe()));
  DataManager::instance->SetSaveMe(7);
  // Raised by hand here, as this is the signal the counter listens to for a new value.
  DataManager::updateReferences();
  EXPECT_EQ(counter->saveMe->text, "7");
  Destroy(o);
  u.Frames(1);
  DataManager::updateReferences();  // a destroyed counter is no longer called
}

TEST(TallScreens, TheMatchWeightFollowsTheScreenShape) {
  struct Case {
    int w, h;
    // 1920 / 1080 is 1.78, above the limit of 1.4, and gives 0.1; exactly 1.4 still gives 0. In
    // the square row, 0.5 weighs the 1080 and 1920 of the reference equally, and the root of their
    // product is 1440.
    float match;
  };
  const Case cases[] = {
      {1080, 1920, 0.1f},  // 1.78
      {1536, 2048, 0.f},   // 1.33
      {1400, 1960, 0.f},   // exactly 1.4
      {540, 960, 0.1f},    // the default window
      {960, 540, 1.f},     // landscape: by height, so the portrait layout fits
      {1000, 1000, 0.5f},  // square: the height of a 3:4 window, 1440 units
      {768, 1024, 0.f},    // 3:4 exactly: by width as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(CustomScaleUI::MatchFor(c.w, c.h), c.match);
  }
  HeadlessApp app;
  app.runtime().screen().width = 1080;
  app.runtime().screen().height = 1920;
  SceneObject* o = app.scene().CreateObject("Canvas");
  o->AddComponent<Canvas>();
  auto* scaler = o->AddComponent<CanvasScaler>();
  o->AddComponent<CustomScaleUI>();
  app.scene().CreateObject("Bare")->AddComponent<CustomScaleUI>();  // no scaler: nothing happens
  app.Step();
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.1f);

  // Resized to 900 x 600, the interface is the same size whichever shape the
  // window had before: the weight follows the window as it is now.
  float scaleAfter[2] = {};
  // The first pass comes from a portrait window and the second from a landscape one; the value is
  // also the index of the result.
  for (int from : {0, 1}) {
    app.runtime().screen().width = from == 0 ? 540 : 1280;
    app.runtime().screen().height = from == 0 ? 960 : 720;
    // This step lets the old shape's weight take hold, without which there would be nothing left
    // over to detect after the resize.
    app.Step();
    app.runtime().screen().width = 900;
    app.runtime().screen().height = 600;
    app.Step();
    scaleAfter[from] = scaler->CurrentScaleFactor();
  }
  EXPECT_FLOAT_EQ(scaleAfter[0], scaleAfter[1]);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.f);
}

TEST(Overlays, TheFrameRateLabelAndTheLogShowOnlyWhenAskedFor) {
  EXPECT_EQ(FPSDisplay::Format(20.f, 50.f), "20.0 ms (50 fps)");
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "debug overlays asked for" : "the normal game");
    InterfaceScene::Options o;
    o.debugOverlays = asked;
    UiWorld u(o);
    u.Frames(120);
    // Inactive objects are included, because the label exists in the normal game too and what is
    // tested is whether it draws.
    auto* fps = u.w.app.scene().FindObjectOfType<FPSDisplay>(true);
    ASSERT_NE(fps, nullptr);
    bool drawn = false;
    // Looks for the tail of the text that Format makes, so other labels do not count.
    for (const auto& l : GuiLabel::ThisFrame()) drawn = drawn || l.text.find(" fps)") != std::string::npos;
    EXPECT_EQ(drawn, asked);
    if (asked) {
      // One frame at 60 a second lasts 1000 / 60, or 16.7 ms.
      EXPECT_EQ(fps->text, "16.7 ms (60 fps)");
      // Two percent of the window height of 960 in whole numbers: 1920 / 100 gives 19.
      EXPECT_EQ(fps->style.fontSize, 960 * 2 / 100);
    }

    // The scene's own log.
    SceneObject* logObject = u.w.app.scene().Find("Debugger");
    ASSERT_NE(logObject, nullptr);
    Debugger* log = logObject->GetComponent<Debugger>();
    ASSERT_NE(log, nullptr);
    log->ShowLog("seen on screen");
    auto* text = log->gameObject().GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->isDrawn(), asked) << "the log hangs under the top canvas";
    // In the normal game the line is not even written to the text, besides not being drawn.
    EXPECT_EQ(text->text.find("seen on screen") != std::string::npos, asked);
  }
}
