#include <gtest/gtest.h>

#include "../ui/UiWorld.h"
#include "engine/widgets/Graphic.h"
#include "game/hints/GuideMotion.h"
#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/view/SpriteRenderer.h"
#include "game/camera/CameraFollow.h"
#include "game/hints/Guideline.h"
#include "game/hints/Guides.h"
#include "game/hints/LevelGuides.h"
#include "game/level/ITrigger.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLook.h"
#include "game/services/Weather.h"
#include "game/ui/OptionUI.h"

namespace voxelle::testing {
namespace {

// The game (its weather among the services) around a short floor with a
// switch beside it (tests/hints/levels/guide-floor.json) and, in level w1.1,
// the guides `dress` adds: level files list their guides by name only. A
// first launch opens w1.0, the same floor without them.
struct GuideWorld {
  static std::shared_ptr<Template> Level(const std::function<void(SceneObject& level)>& dress) {
    auto levels = FixtureLevels({"hints/levels/guide-floor.json"});
    if (levels.empty()) return std::make_shared<Template>("no level");
    dress(levels[0]->root());
    return levels[0];
  }
  TinyWorld w;
  Weather* weather = nullptr;

  explicit GuideWorld(const std::function<void(SceneObject& level)>& dress, bool weatherOption = true)
      : w({Level([](SceneObject&) {}), Level(dress)}, GameOptions({}, {false, true})) {
    // The weather option off as the game starts (a first launch writes it on),
    // then set again behind the weather's back: only a guide's end reads it.
    w.app.runtime().prefs().SetInt(OptionUI::KEY_WEATHER, 0);
    weather = FindObjectOfType<Weather>();
    weather->ActiveWeather();
    w.app.runtime().prefs().SetInt(OptionUI::KEY_WEATHER, weatherOption ? 1 : 0);
    LevelManager::Instance->nextLevel = LevelData("w1", "1");
    w.game->StartGame();
    w.app.Step();
  }
  bool AnyWeather() const {
    for (int i = 0; i < weather->transform().childCount(); ++i)
      if (weather->transform().GetChild(i)->gameObject().activeSelf()) return true;
    return false;
  }
  Guideline* Guide() { return w.app.scene().FindObjectOfType<Guideline>(true); }
};

void SwipeGuide(SceneObject& level) {
  SceneObject* g = level.CreateChild("Guide");
  g->AddComponent<SpriteRenderer>();
  g->AddComponent<Guideline>()->Mode = Guideline::OffWhen::Swipe;
}

TEST(Guideline, SwipeGuideFadesAfterTheFirstRollAndIsGoneFourAndAHalfSecondsLater) {
  GuideWorld g(SwipeGuide);
  Guideline* guide = g.Guide();
  ASSERT_NE(guide, nullptr);
  auto* sprite = guide->GetComponent<SpriteRenderer>();
  EXPECT_FALSE(g.AnyWeather());  // off while the guide is shown
  EXPECT_FALSE(g.weather->active);
  EXPECT_FALSE(guide->isFading());

  g.w.Drag('D', 80);  // released: the roll completes and settles in the next frames
  g.w.app.RunUntil([&] { return guide->isFading(); }, 120);
  ASSERT_TRUE(guide->isFading());
  EXPECT_TRUE(g.weather->active);  // the option is read again the moment the gesture is made
  EXPECT_TRUE(g.w.state->SwipeNotifier.Empty());  // it reacts once
  const double began = g.w.app.runtime().time().time;

  g.w.app.RunSeconds(0.75f);
  EXPECT_GT(sprite->color.a, 0.f);
  EXPECT_LT(sprite->color.a, 1.f);
  EXPECT_EQ(sprite->color.r, 255.f);
  g.w.app.RunSeconds(0.8f);
  EXPECT_EQ(sprite->color.a, 0.f);
  g.w.app.RunUntil([&] { return g.w.app.runtime().time().time - began >= 4.4; }, 600);
  EXPECT_TRUE(guide->gameObject().activeSelf());
  g.w.app.RunSeconds(0.2f);
  EXPECT_FALSE(guide->gameObject().activeSelf());
}

TEST(Guideline, AGuideWithoutSpriteOrModeRemovesItself) {
  struct Case {
    bool sprite;
    Guideline::OffWhen mode;
    bool logs;
  } cases[] = {{false, Guideline::OffWhen::Swipe, true}, {true, Guideline::OffWhen::None, false}};
  for (const auto& c : cases) {
    LogCapture log;
    GuideWorld g([&](SceneObject& level) {
      SceneObject* o = level.CreateChild("Guide");
      if (c.sprite) o->AddComponent<SpriteRenderer>();
      o->AddComponent<Guideline>()->Mode = c.mode;
    });
    EXPECT_EQ(g.Guide(), nullptr);
    EXPECT_EQ(log.Contains("[Guideline] specifically work with animated guides"), c.logs);
    if (c.logs) {
      EXPECT_TRUE(g.weather->active);
    }
  }
}

TEST(Guideline, CameraGesturesAndSwitchesEndTheirGuides) {
  struct Case {
    Guideline::OffWhen mode;
    Notifier* (*notifier)(Guideline&);
  } cases[] = {
      {Guideline::OffWhen::Rotate, [](Guideline&) { return &CameraFollow::Instance->RotateNotifier; }},
      {Guideline::OffWhen::Pan, [](Guideline&) { return &CameraFollow::Instance->PanNotifier; }},
      {Guideline::OffWhen::Pinch, [](Guideline&) { return &CameraFollow::Instance->PinchNotifier; }},
      {Guideline::OffWhen::Trigger, [](Guideline& g) { return &g.trigger->IsTriggeredNotifier; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    GuideWorld g([&](SceneObject& level) {
      auto* trigger = level.GetComponentInChildren<ITrigger>(true);
      SceneObject* o = level.CreateChild("Guide");
      o->AddComponent<SpriteRenderer>();
      auto* guide = o->AddComponent<Guideline>();
      guide->Mode = c.mode;
      guide->trigger = trigger;
    });
    ASSERT_NE(CameraFollow::Instance, nullptr) << "the game's camera rig follows the cube";
    // A fresh guide takes the notifier when its scene starts.
    Guideline* guide = g.Guide();
    ASSERT_NE(guide, nullptr);
    if (c.mode != Guideline::OffWhen::Trigger) {
      SceneObject* again = g.w.app.scene().CreateObject("Guide2");
      again->AddComponent<SpriteRenderer>();
      guide = again->AddComponent<Guideline>();
      guide->Mode = c.mode;
      g.w.app.Step();
    }
    Notifier* n = c.notifier(*g.Guide());
    ASSERT_EQ(n->Count(), 1u);
    n->Raise();
    EXPECT_TRUE(guide->isFading());
    EXPECT_TRUE(n->Empty());
  }
}

// The game's interface, with its tutorial overlays, over a level whose file
// lists `guides`; a weather controller beside it.
struct OverlayWorld {
  UiWorld u;
  Weather* weather = nullptr;
  LevelGuides* levelGuides = nullptr;

  explicit OverlayWorld(std::vector<std::string> guides) {
    u.w.app.runtime().prefs().SetInt(OptionUI::KEY_WEATHER, 1);
    SceneObject* wo = u.w.app.scene().CreateObject("Weather");
    weather = wo->AddComponent<Weather>();
    wo->CreateChild("Rain");
    levelGuides = u.w.app.scene().Find("Game")->AddComponent<LevelGuides>();
    u.w.Settle();
    // The floor's file with these guides listed, as a level file lists them.
    const auto level = GuideWorld::Level([&guides](SceneObject& root) { root.GetComponent<LevelInfo>()->guides = guides; });
    u.w.levels->worlds[0].levels[0] = level;
    Enter();
  }
  // Into the level from the menu, through the screen flow.
  void Enter() {
    u.m().Exit(true);
    u.Frames(70);
    LevelManager::Instance->nextLevel = LevelData("w1", "0");
    u.m().StartGame();
    u.Frames(70);
  }
  Guides* guides() { return u.w.app.scene().FindObjectOfType<Guides>(true); }
  SceneObject* Overlay() { return guides() ? guides()->uiEventCurrent.get() : nullptr; }
  bool OverlayShown() { return Overlay() && Overlay()->activeInHierarchy(); }
  std::string Shown() { return OverlayShown() ? guides()->nameEventCurrent : ""; }
  int Completed(const std::string& name) { return u.w.app.runtime().prefs().GetInt(LevelGuides::EventName(name)); }
  bool AnyWeather() const {
    for (const auto& c : weather->gameObject().children())
      if (c->activeSelf()) return true;
    return false;
  }
};

TEST(LevelGuides, AListedGuideShowsUntilItsGestureIsMadeOnceAndIsStoredCompleted) {
  OverlayWorld g({"swipe"});
  ASSERT_EQ(g.Shown(), "guide.swipe");
  EXPECT_FALSE(g.AnyWeather()) << "no weather while a guide is shown";
  // The hand's stroke starts on the cube.
  auto* hand = g.Overlay()->GetComponentInChildren<GuideMotion>(true);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->follow.get(), g.u.w.cube);
  EXPECT_EQ(g.Completed("swipe"), 0);

  g.Enter();  // left and entered again without the gesture: still there
  ASSERT_EQ(g.Shown(), "guide.swipe");

  auto* guide = g.Overlay()->GetComponent<Guideline>();
  ASSERT_NE(guide, nullptr);
  g.u.w.Drag('D', 80);  // released: the roll completes and settles in the next frames
  g.u.w.app.RunUntil([&] { return guide->isFading(); }, 120);
  ASSERT_TRUE(guide->isFading()) << "the first settled roll ends the guide";
  EXPECT_EQ(g.Completed("swipe"), 1) << "stored the moment the gesture is made";
  EXPECT_TRUE(g.weather->active);
  g.u.w.app.RunSeconds(4.4f);
  EXPECT_TRUE(g.OverlayShown());
  g.u.w.app.RunSeconds(0.2f);
  EXPECT_FALSE(g.OverlayShown()) << "gone 4.5 seconds after the gesture";

  g.Enter();
  EXPECT_EQ(g.Shown(), "") << "a completed guide never shows again";
}

TEST(LevelGuides, ALevelsGuidesComeOneAfterTheOtherAndUnknownNamesAreSkipped) {
  OverlayWorld g({"wave", "switch", "pinch"});
  ASSERT_EQ(g.Shown(), "guide.switch");
  auto* guide = g.Overlay()->GetComponent<Guideline>();
  ASSERT_TRUE(guide->trigger);
  EXPECT_EQ(guide->trigger->gameObject().name(), "Switch");
  auto* arrow = g.Overlay()->GetComponentInChildren<GuideMotion>(true);
  EXPECT_EQ(arrow->follow.get(), &guide->trigger->gameObject()) << "the arrow stands over the switch";

  guide->trigger->IsTriggeredNotifier.Raise();
  EXPECT_EQ(g.Completed("switch"), 1);
  EXPECT_EQ(g.Completed("pinch"), 0);
  g.u.w.app.RunSeconds(4.6f);
  EXPECT_EQ(g.Shown(), "guide.pinch") << "the next one once the first has gone";
  EXPECT_EQ(g.Overlay()->GetComponent<Guideline>()->Mode, Guideline::OffWhen::Pinch);
  EXPECT_EQ(g.u.w.app.scene().FindObjectsOfType<Guideline>(true).size(), 1u);
}

TEST(LevelGuides, EveryGuideALevelCanNameHasAnOverlay) {
  for (const char* name : {"swipe", "rotate", "pan", "pinch", "switch"}) {
    SCOPED_TRACE(name);
    OverlayWorld g({name});
    EXPECT_EQ(g.Shown(), LevelGuides::EventName(name));
    EXPECT_EQ(g.Overlay()->GetComponent<Guideline>()->Mode, LevelGuides::ModeOf(name));
    // A caption says what to do, and nothing of the overlay takes a tap.
    bool captioned = false;
    for (Text* t : g.Overlay()->GetComponentsInChildren<Text>(true)) captioned = captioned || !t->text.empty();
    EXPECT_TRUE(captioned);
    for (Graphic* gr : g.Overlay()->GetComponentsInChildren<Graphic>(true)) EXPECT_FALSE(gr->raycastTarget);
  }
}

TEST(LevelGuides, ShippedFirstLevelsTeachTheSwipe) {
  for (const char* file : {"worlds/w1/0.json", "worlds/w1/1.json"}) {
    SCOPED_TRACE(file);
    LevelLook look;
    auto level = LevelFile::Load(std::filesystem::path(VOXELLE_GAME_DATA_DIR) / file, look);
    ASSERT_TRUE(level.level) << level.error;
    auto* info = level.level->root().GetComponent<LevelInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_FALSE(info->guides.empty());
    EXPECT_EQ(LevelGuides::ModeOf(info->guides[0]), Guideline::OffWhen::Swipe);
  }
}

// Three overlays in tutorial order, kept in the prefs of `dir`.
struct Tutorial {
  HeadlessApp app;
  Guides* guides = nullptr;
  explicit Tutorial(const std::filesystem::path& dir) : app(TinyWorld::Options(dir)) {
    SceneObject* o = app.scene().CreateObject("Guides");
    o->transform().SetPosition({3, 4, 0});
    guides = o->AddComponent<Guides>();
    for (const char* name : {"tapToRoll", "useHint", "rotateLevel"}) {
      auto tpl = std::make_shared<Template>(std::string(name) + "Overlay");
      tpl->root().transform().SetLocalEulerAngles({0, 0, 15});
      guides->events.push_back({name, tpl});
    }
    app.Step();
  }
  SceneObject* shown() const { return guides->uiEventCurrent.get(); }
};

TEST(Guides, InitShowsTheFirstOverlayNotYetCompletedAndRemembersCompletion) {
  const auto dir = TinyWorld::FreshDataDir();
  {
    Tutorial t(dir);
    EXPECT_EQ(Guides::instance, t.guides);
    t.app.runtime().prefs().SetInt("tapToRoll", 1);
    t.app.runtime().prefs().SetInt("useHint", 1);
    t.guides->Init();
    ASSERT_NE(t.shown(), nullptr);
    EXPECT_EQ(t.guides->nameEventCurrent, "rotateLevel");
    EXPECT_EQ(t.shown()->name(), "rotateLevelOverlay");
    EXPECT_EQ(t.shown()->parent(), &t.guides->gameObject());
    EXPECT_NEAR(t.shown()->transform().position().x, 3.f, 1e-4f);
    EXPECT_NEAR(t.shown()->transform().localEulerAngles().z, 15.f, 1e-3f);
    const Vec3 scale = t.shown()->transform().localScale();
    EXPECT_EQ(scale.x, 10.f);
    EXPECT_EQ(scale.y, 10.f);
    EXPECT_EQ(scale.z, 1.f);

    t.guides->EventComplete(0);  // not the overlay shown now
    EXPECT_NE(t.shown(), nullptr);
    EXPECT_EQ(t.app.runtime().prefs().GetInt("tapToRoll"), 1);
    t.guides->EventComplete(2);
    t.app.Step();
    EXPECT_EQ(t.shown(), nullptr);
    EXPECT_EQ(t.app.runtime().prefs().GetInt("rotateLevel"), 1);
  }
  {
    Tutorial again(dir);  // a later launch: every overlay is done
    again.guides->Init();
    EXPECT_EQ(again.shown(), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST(Guides, SwitchedOffGuidesShowNothing) {
  HeadlessApp app;
  SceneObject* o = app.scene().CreateObject("Guides");
  auto* guides = o->AddComponent<Guides>();
  guides->isActive = false;
  guides->events.push_back({"tapToRoll", std::make_shared<Template>("Overlay")});
  guides->Init();
  guides->CallEvent("tapToRoll");
  EXPECT_EQ(guides->uiEventCurrent.get(), nullptr);
  guides->DeleteEvent();
}

}  // namespace
}  // namespace voxelle::testing
