#include <gtest/gtest.h>

#include <cmath>

#include "TinyWorld.h"
#include "engine/core/Log.h"
#include "game/level/Coin.h"
#include "game/level/Mover.h"
#include "game/ui/OptionUI.h"
#include "engine/core/Api.h"

using namespace voxelle;
using voxelle::testing::LevelBuilder;
using voxelle::testing::TinyWorld;

namespace {

// A level object that writes down every turn message it hears.
struct Ear : Behaviour {
  VOXELLE_COMPONENT(Ear)
  std::vector<std::string>* heard = nullptr;
  void Start() override {
    GetComponent<TurnTrigger>()->SetTriggerEndTurn(TurnTrigger::Notification::Bind(this, &Ear::Hear));
  }
  void Hear(const std::string& m) {
    if (heard) heard->push_back(m);
  }
};

// A floor three cells wide along +Z, from z = 0 to `length` - 1.
std::shared_ptr<Template> Corridor(int length, std::function<void(LevelBuilder&)> extra = {}) {
  LevelBuilder b;
  b.Floor(0, 0, 0, length - 1);
  b.PlayerPoint(0, 0);
  if (extra) extra(b);
  return b.Build();
}

struct TurnCounter {
  int begins = 0, ends = 0;
  RayHit lastEnd;
  TurnCounter() {
    PlayerControl::turnBegin += Delegate<RayHit>([this](RayHit) { ++begins; });
    PlayerControl::turnEnd += Delegate<RayHit>([this](RayHit h) {
      ++ends;
      lastEnd = h;
    });
  }
};

}  // namespace

TEST(FirstLaunch, GoesStraightIntoTheFirstLevel) {
  TinyWorld w({Corridor(3)});
  EXPECT_TRUE(DataManager::instance->isFirstInit);
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_TRUE(w.cube->transform().position() == Vec3(0, 1, 0));
  EXPECT_NE(w.levels->data, nullptr);
}

TEST(Roll, A45DegreeDragCompletesOnReleaseAndMovesExactlyOneCell) {
  TinyWorld w({Corridor(3)});
  TurnCounter turns;
  w.Drag('D', 52.5f, false);
  EXPECT_NEAR(w.control->angle(), 45.f, 1e-3);
  EXPECT_EQ(w.control->moveDirection(), MoveDirection::down);
  EXPECT_EQ(turns.begins, 1);
  w.script.Release();
  w.Settle();
  EXPECT_EQ(turns.ends, 1);
  const Vec3 p = w.cube->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-3);
  EXPECT_NEAR(p.z, 1, 1e-4);
  EXPECT_TRUE(w.cube->transform().rotation() == Quat::Identity()) << "the root is axis-aligned between rolls";
}

// The camera keeps gliding after a roll while the player already drags
// the next one: the roll must follow the finger on the screen.
TEST(Roll, ACameraGlidingDuringTheDragDoesNotTurnTheRoll) {
  struct Glide : Behaviour {
    VOXELLE_COMPONENT(Glide)
    void Update() override { transform().Translate({0, 0, -0.05f}, Space::World); }
  };
  TinyWorld w({Corridor(3)});
  w.camera->gameObject().AddComponent<Glide>();
  w.Roll('L');
  const Vec3 p = w.cube->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-3) << "a drag to the right rolls right";
  EXPECT_NEAR(p.z, 0, 1e-3);
}

// A hand-edited swipe option must not make the tip angle divide by zero.
TEST(Roll, AnOutOfRangeSwipeOptionIsClampedAndTheCubeStillRolls) {
  for (float stored : {0.f, 5.f, -30.f, 1e7f}) {
    SCOPED_TRACE(stored);
    TinyWorld w({Corridor(3)});
    GamePrefs().SetFloat(OptionUI::KEY_SWIPE, stored);
    w.control->SetSwipe();
    EXPECT_GE(w.control->limitDrag, PlayerControl::kMinSwipe);
    EXPECT_LE(w.control->limitDrag, PlayerControl::kMaxSwipe);
    w.Drag('D', w.control->limitDrag + 20);  // a full-length swipe at that setting
    w.Settle();
    EXPECT_NEAR(w.cube->transform().position().z, 1, 1e-3);
  }
}

TEST(Roll, ASmallAngleFallsBackWithoutEndingTheTurn) {
  TinyWorld w({Corridor(3)});
  TurnCounter turns;
  w.Drag('D', 25.58f, false);  // asks for 20°
  EXPECT_NEAR(w.control->angle(), 20.f, 1e-3);
  w.script.Release();
  w.Settle();
  EXPECT_EQ(turns.begins, 1);
  EXPECT_EQ(turns.ends, 0);
  EXPECT_TRUE(w.cube->transform().position() == Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(w.control->angle(), 0);
}

TEST(Roll, ADragShorterThanTheStartDistanceLeavesTheCubeFlat) {
  TinyWorld w({Corridor(3)});
  TurnCounter turns;
  w.Drag('D', 4);
  w.Settle();
  EXPECT_EQ(turns.ends, 0);
  EXPECT_TRUE(w.cube->transform().position() == Vec3(0, 1, 0));
}

TEST(Roll, AWallRefusesTheRoll) {
  TinyWorld w({Corridor(3, [](LevelBuilder& b) { b.Block(0, 1, 1, "Wall"); })});
  TurnCounter turns;
  w.Drag('D', 80);
  w.Settle();
  EXPECT_EQ(turns.ends, 0);
  EXPECT_FLOAT_EQ(w.control->angle(), 0);
  EXPECT_TRUE(w.cube->transform().position() == Vec3(0, 1, 0));
  w.Roll('U');  // the other way is open... but there is no floor behind: it loses
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
}

TEST(Roll, TheFirstAxisOfAGestureStaysChosen) {
  TinyWorld w({[] {
    LevelBuilder b;
    b.Floor(0, 2, 0, 2);
    b.PlayerPoint(1, 1);
    return b.Build();
  }()});
  const Vec2 from = w.ScreenOf(w.cube->transform().position());
  // 30 px along Z first, then far along X: still a Z roll.
  w.script.Drag(from, from + Vec2{0, 30}, 6, false).Continue(from + Vec2{200, 30}, 10).Wait(20).Release();
  w.app.RunFrames(w.script.framesLeft());
  w.Settle();
  const Vec3 p = w.cube->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.z, 2, 1e-4);
}

TEST(Roll, ReversingOnTheChosenAxisTipsTheOtherWay) {
  TinyWorld w({[] {
    LevelBuilder b;
    b.Floor(0, 0, 0, 2);
    b.PlayerPoint(0, 1);
    return b.Build();
  }()});
  const Vec2 from = w.ScreenOf(w.cube->transform().position());
  w.script.Drag(from, from + Vec2{0, 40}, 6, false).Wait(15);
  w.app.RunFrames(w.script.framesLeft());
  EXPECT_EQ(w.control->moveDirection(), MoveDirection::down);
  w.script.Continue(from + Vec2{0, -60}, 6).Wait(20).Release();
  w.app.RunFrames(w.script.framesLeft());
  w.Settle();
  EXPECT_NEAR(w.cube->transform().position().z, 0, 1e-4);
}

TEST(Roll, TwoFingersDoNotRoll) {
  TinyWorld w({Corridor(3)});
  TurnCounter turns;
  const Vec2 from = w.ScreenOf(w.cube->transform().position());
  w.script.Pan(from, from + Vec2{0, 150}, 20);
  w.app.RunFrames(w.script.framesLeft());
  w.Settle();
  EXPECT_EQ(turns.ends, 0);
  EXPECT_TRUE(w.cube->transform().position() == Vec3(0, 1, 0));
}

TEST(Roll, HoldingTheDragRollsAgainAfterTheTurn) {
  TinyWorld w({Corridor(5)});
  TurnCounter turns;
  const Vec2 from = w.ScreenOf(w.cube->transform().position());
  // Far enough to reach 90° while dragging, then keep moving the finger.
  w.script.Drag(from, from + Vec2{0, 200}, 30, false).Continue(from + Vec2{0, 400}, 60).Release();
  w.app.RunFrames(w.script.framesLeft());
  w.Settle();
  EXPECT_GE(turns.ends, 2);
  EXPECT_NEAR(w.cube->transform().position().z, float(turns.ends), 1e-3);
}

// A roll that completes under a resting finger: what follows is measured
// from where the roll completed, so a finger that merely twitches after
// the turn rolls nothing, and only a fresh half roll's drag rolls again.
TEST(Roll, AfterARollUnderAStillFingerOnlyFreshMovementRollsAgain) {
  struct Case {
    float moreAfterTheTurn;
    int rolls;
  };
  for (const Case c : {Case{3, 1}, Case{30, 1}, Case{70, 2}}) {
    TinyWorld w({Corridor(5)});
    TurnCounter turns;
    const Vec2 from = w.ScreenOf(w.cube->transform().position());
    // Quicker than the cube tips: the finger is at rest when the roll reaches 90°.
    w.script.Drag(from, from + Vec2{0, 105}, 6, false);
    w.app.RunUntil([&] { return turns.ends == 1 && w.TurnOver(); }, 300);
    ASSERT_EQ(turns.ends, 1);
    w.script.Continue(from + Vec2{0, 105 + c.moreAfterTheTurn}, 10).Wait(40).Release();
    w.app.RunFrames(w.script.framesLeft());
    w.Settle();
    EXPECT_EQ(turns.ends, c.rolls) << c.moreAfterTheTurn << " px after the turn";
    EXPECT_NEAR(w.cube->transform().position().z, float(c.rolls), 1e-3) << c.moreAfterTheTurn << " px after the turn";
  }
}

TEST(Fall, OffALedgeReportsTheHeightAndLands) {
  TinyWorld w({Corridor(1, [](LevelBuilder& b) { b.Block(0, -3, 1); })});
  TurnCounter turns;
  w.Roll('D');
  // The ground lies 3 below the cube's bottom face: height = 3 + half a cube.
  EXPECT_NEAR(w.control->height, 3.5f, 1e-3);
  EXPECT_EQ(turns.ends, 1);
  EXPECT_NEAR(w.cube->transform().position().y, -2, 1e-3);
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

TEST(Fall, IntoWaterOrNothingLoses) {
  struct Case {
    const char* what;
    bool water;
  };
  for (const Case c : {Case{"nothing", false}, Case{"water", true}}) {
    SCOPED_TRACE(c.what);
    TinyWorld w({Corridor(1, [&](LevelBuilder& b) {
      if (c.water) b.Volume(0, -1, 1, {1, 1, 1}, GameKey::WATER_TAG);
    })});
    int deaths = 0;
    PlayerControl::dieEvent += Delegate<>([&] { ++deaths; });
    w.Roll('D');
    EXPECT_EQ(GameManager::gameState, GameState::Lose);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(w.control->IsDied(), false) << "Reset on losing clears the water flag";
  }
}

TEST(Contact, TouchingAnEnemyLosesAtOnce) {
  TinyWorld w({Corridor(3, [](LevelBuilder& b) { b.Volume(0, 1, 1, {0.8f, 0.8f, 0.8f}, GameKey::ENEMY_TAG); })});
  w.Roll('D');
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
  auto* box = w.cube->GetComponent<Collider>();
  EXPECT_FALSE(box->enabled()) << "a lost cube touches nothing";
}

TEST(Turn, MessagesArriveInTheOrderOfTheTurnTable) {
  std::vector<std::string> heard;
  TinyWorld w({Corridor(3, [](LevelBuilder& b) {
    SceneObject* o = b.root().CreateChild("Ear");
    o->AddComponent<TurnTrigger>();
    o->AddComponent<Ear>();
  })});
  w.app.scene().FindObjectOfType<Ear>()->heard = &heard;
  w.Roll('D');
  EXPECT_EQ(heard, (std::vector<std::string>{"SaveTransform", "TurnBaseEnd", "TurnBase"}));
  heard.clear();
  w.Drag('D', 10);  // a gesture that falls back still records the revert point
  w.Settle();
  EXPECT_EQ(heard, std::vector<std::string>{"SaveTransform"});
}

TEST(Turn, TheInputLockHoldsUntilTheLastPlatformArrives) {
  TinyWorld w({Corridor(4, [](LevelBuilder& b) {
    for (float speed : {20.f, 5.f}) {
      SceneObject* m = b.Block(3, 0, float(speed), "Mover");
      m->AddComponent<TurnTrigger>();
      auto* mv = m->AddComponent<Mover>();
      mv->direction = Direction::Left;
      mv->countMove = 1;
      mv->speedMove = int(speed);
    }
  })});
  TurnCounter turns;
  w.Drag('D', 80);
  w.app.RunUntil([&] { return turns.ends == 1; }, 200);
  EXPECT_TRUE(PlayerState::isLockController);
  EXPECT_EQ(w.swarm->countThread, 2);
  w.app.RunUntil([&] { return w.swarm->countThread == 1; }, 200);
  EXPECT_TRUE(PlayerState::isLockController) << "the faster platform arriving must not unlock";
  // A swipe now is ignored.
  w.Drag('D', 80);
  EXPECT_EQ(turns.begins, 1);
  w.Settle();
  EXPECT_FALSE(PlayerState::isLockController);
  w.Roll('D');
  EXPECT_EQ(turns.ends, 2);
}

TEST(Revive, ThePointFollowsEverySecondGesture) {
  struct Case {
    int floorLength;  // the roll off the end dies
    float expectedZ;
  };
  // Dying on the 3rd gesture returns to where the 2nd began; on the 4th, to where the 4th began.
  for (const Case c : {Case{3, 1}, Case{4, 3}}) {
    SCOPED_TRACE(c.floorLength);
    TinyWorld w({Corridor(c.floorLength)});
    for (int i = 0; i < c.floorLength; ++i) w.Roll('D');
    ASSERT_EQ(GameManager::gameState, GameState::Lose);
    w.game->SaveMe();
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_NEAR(w.cube->transform().position().z, c.expectedZ, 1e-4);
    w.Roll('U');
    EXPECT_EQ(GameManager::gameState, GameState::Playing) << "the revived cube rolls again";
  }
}

TEST(Revive, AfterDyingMidGlideTheInputIsFreeAgain) {
  // A slow platform carries a hazard across the cell in front of the cube.
  TinyWorld w({[] {
    LevelBuilder b;
    b.Floor(0, 1, 0, 1);
    b.PlayerPoint(0, 0);
    SceneObject* m = b.root().CreateChild("Hazard");
    m->transform().SetLocalPosition({-2, 1, 1});
    m->AddComponent<TurnTrigger>();
    auto* mv = m->AddComponent<Mover>();
    mv->direction = Direction::Left;  // toward +X
    mv->boxSize = 6;                  // two cells a step
    mv->countMove = 1;
    mv->speedMove = 2;
    SceneObject* v = m->CreateChild("Spikes");
    v->SetTag(GameKey::ENEMY_TAG);
    auto* c = v->AddComponent<BoxCollider>();
    c->SetSize({0.8f, 0.8f, 0.8f});
    c->SetIsTrigger(true);
    return b.Build();
  }()});
  w.Drag('D', 80);
  ASSERT_TRUE(w.app.RunUntil([] { return GameManager::gameState == GameState::Lose; }, 300));
  ASSERT_GT(w.swarm->countThread, 0) << "the hazard is still gliding when the cube dies";
  w.game->SaveMe();
  w.Roll('L');  // out of the hazard's way
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_FALSE(PlayerState::isLockController) << "the glide stopped by the revive must not keep the input locked";
  w.Roll('D');
  EXPECT_NEAR(w.cube->transform().position().z, 1, 1e-3);
  EXPECT_NEAR(w.cube->transform().position().x, 1, 1e-3);
}

TEST(RevivePoints, ReplayPutsTheCubeBackAtTheStart) {
  TinyWorld w({Corridor(2)});
  w.Roll('D');
  w.Roll('D');
  ASSERT_EQ(GameManager::gameState, GameState::Lose);
  w.game->RePlay();
  EXPECT_TRUE(w.cube->transform().position() == Vec3(0, 1, 0));
  EXPECT_EQ(w.state->coin, 0);
  w.Roll('D');
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
}
