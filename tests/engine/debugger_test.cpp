#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "game/services/Debugger.h"
#include "game/services/Singleton.h"

using namespace voxelle;

namespace {
Debugger* MakeDebugger(Scene& s, bool enableUi = true, int maxLines = 5) {
  SceneObject* o = s.CreateObject("DebugText");
  o->AddComponent<Text>();
  auto* d = o->AddComponent<Debugger>();
  d->EnableUI = enableUi;
  d->MaxLines = maxLines;
  return d;
}
}  // namespace

TEST(Debugger, KeepsTheLastLinesOldestFirst) {
  HeadlessApp app;
  Debugger* d = MakeDebugger(app.scene());
  app.Step();
  for (int i = 1; i <= 7; ++i) d->ShowLog("m" + std::to_string(i));
  EXPECT_EQ(d->lines(), (std::vector<std::string>{"m3", "m4", "m5", "m6", "m7"}));
  EXPECT_EQ(d->GetComponent<Text>()->text, "\nm3\nm4\nm5\nm6\nm7");
}

TEST(Debugger, WithTheInterfaceOffOnlyTheReadyLineIsKept) {
  HeadlessApp app;
  Debugger* d = MakeDebugger(app.scene(), false);
  app.Step();
  d->ShowLog("later");
  EXPECT_EQ(d->lines(), (std::vector<std::string>{"Debugger ready."}));
  EXPECT_FALSE(d->GetComponent<Text>()->enabled());
}

TEST(Debugger, InstanceIsFoundOrCreatedAndNotRecreatedAfterShutdown) {
  LogCapture logs;
  {
    HeadlessApp app;
    Debugger* d = Debugger::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject().name(), "(singleton) Debugger");
    EXPECT_TRUE(d->gameObject().survivesSceneChange());
    EXPECT_EQ(Debugger::Instance(), d);
    EXPECT_TRUE(logs.Contains("[Singleton] An instance of Debugger is needed in the scene, so '(singleton) Debugger' was created"));
    app.scene().Destroy(&d->gameObject());
    app.Step();
    EXPECT_EQ(Debugger::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains("[Singleton] Instance 'Debugger' already destroyed on application quit. Won't create again - returning null."));
  }
  HeadlessApp fresh;  // a new game starts with the accessor reset
  EXPECT_NE(Debugger::Instance(), nullptr);
}

TEST(Debugger, TwoInTheSceneIsReportedAndTheFirstIsUsed) {
  HeadlessApp app;
  Debugger* first = MakeDebugger(app.scene());
  MakeDebugger(app.scene());
  LogCapture logs;
  EXPECT_EQ(Debugger::Instance(), first);
  EXPECT_TRUE(logs.Contains(
      "[Debugger] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
      "might fix it."));
}

namespace {
struct Jukebox : Singleton<Jukebox> {
  VOXELLE_COMPONENT(Jukebox)
};
}  // namespace

TEST(Singleton, ReusesTheSceneInstanceAndLogsIt) {
  HeadlessApp app;
  auto* j = app.scene().CreateObject("Music")->AddComponent<Jukebox>();
  LogCapture logs;
  EXPECT_EQ(Jukebox::Instance(), j);
  EXPECT_TRUE(logs.Contains("[Singleton] Using instance already created: Music"));
  app.scene().Destroy(j);
  app.Step();
  EXPECT_EQ(Jukebox::Instance(), nullptr);
}
