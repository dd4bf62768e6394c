#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"
#include "game/core/GameKey.h"
#include "game/core/Swarm.h"
#include "game/player/PlayerState.h"

using namespace voxelle;

namespace {

// A level object that records the messages it hears and can hold up the turn.
struct Listener : Behaviour {
  VOXELLE_COMPONENT(Listener)
  std::vector<std::string> heard;
  bool workOnTurn = false;
  void Start() override {
    GetComponent<TurnTrigger>()->SetTriggerEndTurn(Delegate<const std::string&>::Bind(this, &Listener::OnTurn));
  }
  void OnTurn(const std::string& m) {
    heard.push_back(m);
    if (workOnTurn && m == GameKey::TURN_BASE) Swarm::Instance()->RegisterThread();
  }
};

struct SwarmFixture : ::testing::Test {
  HeadlessApp app;
  Swarm* swarm = app.scene().CreateObject("Swarm")->AddComponent<Swarm>();

  Listener* AddListener(const char* name) {
    SceneObject* o = app.scene().CreateObject(name);
    o->AddComponent<TurnTrigger>();
    return o->AddComponent<Listener>();
  }
};

}  // namespace

TEST_F(SwarmFixture, BroadcastBeforeTheFirstStartDoesNothing) {
  Listener* a = AddListener("a");
  app.Step();
  swarm->SendTurnMessage(GameKey::TURN_BASE);
  EXPECT_TRUE(a->heard.empty());
}

TEST_F(SwarmFixture, ReceiversAreTheActiveTriggersAtTheStart) {
  Listener* a = AddListener("a");
  Listener* hidden = AddListener("hidden");
  Listener* b = AddListener("b");
  app.Step();
  hidden->gameObject().SetActive(false);
  swarm->StartGame();
  Listener* late = AddListener("late");
  app.Step();
  b->gameObject().SetActive(false);  // collected, then hidden (a picked-up coin): still hears
  swarm->Revert();
  swarm->SendTurnMessage(GameKey::TurnEndMessage());
  swarm->RePlay();
  swarm->SaveMe();
  const std::vector<std::string> expected = {"SaveTransform", "TurnBaseEnd", "Reset", "SaveMe"};
  EXPECT_EQ(a->heard, expected);
  EXPECT_EQ(b->heard, expected);
  EXPECT_TRUE(hidden->heard.empty());
  EXPECT_TRUE(late->heard.empty()) << "objects created after the start wait for the next start";
  EXPECT_EQ(swarm->receiverCount(), 2u);
}

TEST_F(SwarmFixture, TheInputStaysLockedUntilTheLastWorkEnds) {
  Listener* a = AddListener("a");
  Listener* b = AddListener("b");
  a->workOnTurn = b->workOnTurn = true;
  app.Step();
  swarm->StartGame();
  swarm->SendTurnMessage(GameKey::TURN_BASE);
  EXPECT_EQ(swarm->countThread, 2);
  EXPECT_TRUE(PlayerState::isLockController);
  swarm->DestroyThread();
  EXPECT_TRUE(PlayerState::isLockController) << "the first platform arriving must not unlock";
  swarm->DestroyThread();
  EXPECT_FALSE(PlayerState::isLockController);
  // The count is not clamped; the lock is off whenever it is at or below zero.
  swarm->DestroyThread();
  EXPECT_EQ(swarm->countThread, -1);
  swarm->RegisterThread();
  EXPECT_TRUE(PlayerState::isLockController);
  swarm->StartGame();
  EXPECT_EQ(swarm->countThread, 0);
}

TEST_F(SwarmFixture, AReviveReleasesWorkThatWasStoppedMidGlide) {
  Listener* a = AddListener("a");
  a->workOnTurn = true;
  app.Step();
  swarm->StartGame();
  swarm->SendTurnMessage(GameKey::TURN_BASE);  // a glide starts, then the player dies
  ASSERT_TRUE(PlayerState::isLockController);
  swarm->SaveMe();
  EXPECT_EQ(swarm->countThread, 0);
  EXPECT_FALSE(PlayerState::isLockController);
}

TEST_F(SwarmFixture, ADestroyedReceiverIsSkipped) {
  Listener* a = AddListener("a");
  Listener* b = AddListener("b");
  app.Step();
  swarm->StartGame();
  app.scene().Destroy(&a->gameObject());
  app.Step();
  swarm->SendTurnMessage(GameKey::TURN_BASE);
  EXPECT_EQ(b->heard, std::vector<std::string>{"TurnBase"});
}

TEST(SwarmInstance, IsFoundOrCreatedWithItsOwnMessages) {
  LogCapture logs;
  {
    HeadlessApp app;
    Swarm* s = Swarm::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "(singleton) Swarm");
    EXPECT_TRUE(s->gameObject().survivesSceneChange());
    app.scene().CreateObject("second")->AddComponent<Swarm>();
    app.scene().Destroy(&s->gameObject());
    app.Step();
    EXPECT_EQ(Swarm::Instance(), nullptr) << "after shutdown nothing is created again";
  }
  HeadlessApp app;
  app.scene().CreateObject("one")->AddComponent<Swarm>();
  app.scene().CreateObject("two")->AddComponent<Swarm>();
  EXPECT_EQ(Swarm::Instance()->gameObject().name(), "one");
  EXPECT_TRUE(logs.Contains("[Swarm] Something went really wrong  - there should never be more than 1 singleton! "
                            "Reopening the scene might fix it."));
}

TEST(SwarmDebugMode, DeletesTheSaveFilesAndEveryPreference) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("voxelle-swarm-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  RuntimeOptions options;
  options.dataDir = dir;
  HeadlessApp app(options);
  app.runtime().prefs().SetInt("sound", 1);
  app.runtime().files().WriteAtomic("DataGame", "x");
  app.runtime().files().WriteAtomic("w1.3", "y");
  Swarm* s = app.scene().CreateObject("Swarm")->AddComponent<Swarm>();
  s->EnableDebugMode();
  EXPECT_TRUE(s->debugTest);
  EXPECT_TRUE(s->clearSaveFileOnStart);
  EXPECT_FALSE(app.runtime().files().Exists("DataGame"));
  EXPECT_FALSE(app.runtime().files().Exists("w1.3"));
  EXPECT_FALSE(app.runtime().prefs().HasKey("sound"));
  fs::remove_all(dir);
}
