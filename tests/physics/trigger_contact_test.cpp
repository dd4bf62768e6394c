#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Behaviour.h"

using namespace voxelle;
using voxelle::testing::PhysicsScene;

namespace {

using Journal = std::vector<std::string>;

// Writes "receiver<-other" for every contact its object hears.
struct ContactLog : Behaviour {
  VOXELLE_COMPONENT(ContactLog)
  ContactLog(Journal* j = nullptr) : journal(j) {}
  Journal* journal = nullptr;
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    journal->push_back(name() + "<-" + other.name());
    if (onEnter) onEnter(other);
  }
};

ContactLog* Listen(Collider* c, Journal& j) { return c->gameObject().AddComponent<ContactLog>(&j); }

void Place(Collider* c, Vec3 at) { c->transform().SetPosition(at); }

}  // namespace

TEST(TriggerContacts, OneEnterPerOverlapAndAnotherAfterLeaving) {
  Journal j;
  PhysicsScene s;
  BoxCollider* cube = s.BodyCube("cube", {0, 0, 0});
  BoxCollider* coin = s.Trigger("coin", {3, 0, 0});
  Listen(cube, j);
  Listen(coin, j);
  auto glide = [&](float from, float to) {
    for (int k = 1; k <= 12; ++k) {
      Place(cube, {from + (to - from) * float(k) / 12, 0, 0});
      s.app.Step();
    }
  };
  glide(0, 3);
  s.app.RunFrames(10);  // resting inside
  EXPECT_EQ(j, (Journal{"coin<-cube", "cube<-coin"})) << "both sides hear it, once";
  glide(3, 0);
  EXPECT_EQ(j.size(), 2u) << "leaving is silent";
  glide(0, 3);
  EXPECT_EQ(j, (Journal{"coin<-cube", "cube<-coin", "coin<-cube", "cube<-coin"}));
}

// Contacts arrive after the frame's ticks, before its late ticks.
TEST(TriggerContacts, ArriveBetweenUpdateAndLateUpdate) {
  struct Walker : ContactLog {
    VOXELLE_COMPONENT(Walker)
    using ContactLog::ContactLog;
    void Update() override {
      transform().SetPosition({2, 0, 0});
      journal->push_back("Update");
    }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
  };
  Journal j;
  PhysicsScene s;
  BoxCollider* cube = s.BodyCube("cube", {0, 0, 0});
  s.Trigger("coin", {2, 0, 0});
  cube->gameObject().AddComponent<Walker>(&j);
  s.app.Step();
  EXPECT_EQ(j, (Journal{"Update", "cube<-coin", "LateUpdate"}));
}

// A falling cube speeds up to 2 units a frame; a thin water volume lies
// between two of its frames, so no frame finds it inside.
TEST(TriggerContacts, AFallIsTestedAlongItsPath) {
  const std::vector<float> fall = {7.3f, 7.0f, 6.4f, 5.5f, 4.3f, 2.8f, 1.0f, -1.0f, -3.0f, -5.0f};
  // Speeding up to 2.6 a frame, then braking hard on the frame it crosses.
  const std::vector<float> braking = {10, 9.2f, 7.8f, 5.8f, 3.2f, 0.6f, -0.8f, -0.8f, -0.8f};
  struct Case {
    const char* what;
    const std::vector<float>& heights;
    Vec3 waterAt;
    bool trigger;
    bool body;
    std::size_t enters;
  } cases[] = {
      {"water under the fall", fall, {0, 0, 0}, true, true, 1},
      {"braking while crossing", braking, {0, 0, 0}, true, true, 1},
      {"water beside the fall", fall, {1, 0, 0}, true, true, 0},
      {"a solid slab is no trigger", fall, {0, 0, 0}, false, true, 0},
      {"a falling block without a body", fall, {0, 0, 0}, true, false, 0},
  };
  for (const Case& c : cases) {
    Journal j;
    PhysicsScene s;
    const Vec3 start{0, c.heights[0], 0};
    BoxCollider* cube = c.body ? s.BodyCube("cube", start) : s.Block("cube", start, Vec3::One() * 0.8f);
    s.Block("water", c.waterAt, {1, 0.3f, 1}, c.trigger);
    Listen(cube, j);
    for (float y : c.heights) {
      ASSERT_GE(std::fabs(y), 0.4f + 0.15f) << "the fixture must skip over the water";
      Place(cube, {0, y, 0});
      s.app.Step();
    }
    EXPECT_EQ(j.size(), c.enters) << c.what;
    if (c.enters) {
      EXPECT_EQ(j[0], "cube<-water") << c.what;
    }
  }
}

// The conveyor hazard moves; the cube stands. Fast and thin, it passes
// right through the cube between two frames.
TEST(TriggerContacts, ATriggerMovingIntoAStandingBodyCounts) {
  struct Case {
    const char* what;
    float start, speed, width;
  } cases[] = {
      {"gliding hazard", -3, 0.42f, 1},
      {"fast thin hazard", -6.75f, 1.5f, 0.2f},
  };
  for (const Case& c : cases) {
    Journal j;
    PhysicsScene s;
    BoxCollider* cube = s.BodyCube("cube", {0, 0, 0});
    BoxCollider* hazard = s.Trigger("hazard", {c.start, 0, 0}, {c.width, 1, 1});
    Listen(cube, j);
    Listen(hazard, j);
    for (float x = c.start; x < 3; x += c.speed) {
      Place(hazard, {x, 0, 0});
      s.app.Step();
    }
    EXPECT_EQ(j, (Journal{"hazard<-cube", "cube<-hazard"})) << c.what;
  }
}

// Rolling over an edge next to water: the cube's side stays flush with the
// water block and never enters it, while the coin in the cell it rolls into
// is entered once.
TEST(TriggerContacts, TouchingFacesAreNotAContact) {
  Journal j;
  PhysicsScene s;
  BoxCollider* cube = s.BodyCube("cube", {0, 0, 0}, 1.f);
  s.Trigger("water", {0, 0, 1});
  s.Trigger("coin", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  Listen(cube, j);
  s.app.Step();
  for (int step = 0; step < 18; ++step) {
    cube->transform().RotateAround({0.5f, -0.5f, 0}, Vec3::Forward(), -5);
    s.app.Step();
  }
  EXPECT_EQ(j, (Journal{"cube<-coin"}));
}

TEST(TriggerContacts, SwitchedOffCollidersLeaveAndEnterAgain) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider& cube, BoxCollider& water, bool on)> set;
  } cases[] = {
      {"cube collider", [](BoxCollider& c, BoxCollider&, bool on) { c.SetEnabled(on); }},
      {"cube object", [](BoxCollider& c, BoxCollider&, bool on) { c.gameObject().SetActive(on); }},
      {"water collider", [](BoxCollider&, BoxCollider& w, bool on) { w.SetEnabled(on); }},
      {"water object", [](BoxCollider&, BoxCollider& w, bool on) { w.gameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    Journal j;
    PhysicsScene s;
    BoxCollider* cube = s.BodyCube("cube", {0, 0, 0});
    BoxCollider* water = s.Trigger("water", {0, 0, 0});
    Listen(water, j);
    s.app.RunFrames(3);
    EXPECT_EQ(j.size(), 1u) << c.what;
    c.set(*cube, *water, false);
    s.app.RunFrames(3);
    EXPECT_EQ(j.size(), 1u) << c.what << ": switched off, it touches nothing";
    c.set(*cube, *water, true);
    s.app.RunFrames(3);
    EXPECT_EQ(j, (Journal{"water<-cube", "water<-cube"})) << c.what << ": switched on inside, it enters again";
  }
}

// Put somewhere (a level start, a revive) rather than moved there: the
// line between the two places is not a path.
TEST(TriggerContacts, APutDownBodyDoesNotSweepThePlaceBetween) {
  struct Case {
    const char* what;
    bool switchedOffMeanwhile;
  } cases[] = {{"moved while live", false}, {"moved while switched off", true}};
  for (const Case& c : cases) {
    Journal j;
    PhysicsScene s;
    BoxCollider* cube = s.BodyCube("cube", {-4, 0, 0});
    BoxCollider* water = s.Trigger("water", {0, 0, 0}, {0.5f, 1, 1});
    Listen(water, j);
    s.app.RunFrames(2);
    if (c.switchedOffMeanwhile) {
      cube->SetEnabled(false);
      s.app.Step();
    }
    Place(cube, {4, 0, 0});
    cube->SetEnabled(true);
    s.app.RunFrames(2);
    EXPECT_TRUE(j.empty()) << c.what;
  }
}

// The cube is lost on the enemy; the coin it also reached in that step is
// not collected, and handlers may cast rays while contacts are delivered.
TEST(TriggerContacts, AContactThatSwitchesTheBodyOffEndsItsContacts) {
  Journal j;
  PhysicsScene s;
  BoxCollider* cube = s.BodyCube("cube", {-2, 0, 0});
  BoxCollider* enemy = s.Trigger("enemy", {0, 0, 0});
  BoxCollider* coin = s.Trigger("coin", {0, 0.3f, 0});
  ContactLog* player = Listen(cube, j);
  Listen(enemy, j);
  Listen(coin, j);
  player->onEnter = [&](Collider& other) {
    RayHit hit;
    s.physics().Raycast(cube->transform().position(), Vec3::Down(), 10, hit);
    if (other.name() == "enemy") cube->SetEnabled(false);
  };
  s.app.Step();
  Place(cube, {0, 0, 0});
  s.app.RunFrames(3);
  EXPECT_EQ(j, (Journal{"enemy<-cube", "cube<-enemy"}));
}

TEST(TriggerContacts, TheBodyObjectHearsWhatItsChildColliderTouched) {
  Journal j;
  PhysicsScene s;
  SceneObject* player = s.scene().CreateObject("player");
  player->AddComponent<Body>();
  player->AddComponent<ContactLog>(&j);
  BoxCollider* skin = s.Block("skin", {-2, 0, 0}, Vec3::One() * 0.8f);
  skin->gameObject().SetParent(player);
  Listen(skin, j);
  BoxCollider* coin = s.Trigger("coin", {0, 0, 0});
  Listen(coin, j);
  s.app.Step();
  player->transform().SetPosition({2, 0, 0});
  s.app.Step();
  EXPECT_EQ(j, (Journal{"coin<-skin", "skin<-coin", "player<-coin"}));
}
