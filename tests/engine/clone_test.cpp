#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Template.h"

using namespace voxelle;
using voxelle::testing::Journal;
using voxelle::testing::Recorder;

namespace {

struct Switch : Behaviour {
  VOXELLE_COMPONENT(Switch)
  int keyItem = 7;
};

// A platform wired to a switch and to a target transform, plus a reference
// to something that lives outside the level (an effect template).
struct Platform : Behaviour {
  VOXELLE_COMPONENT(Platform)
  Ref<Switch> wiredSwitch;
  Transform* target = nullptr;
  Ref<SceneObject> effect;
  float speed = 2.5f;
  void RemapReferences(const CloneMap& map) override {
    map.Remap(wiredSwitch);
    map.Remap(target);
    map.Remap(effect);
  }
};

struct Level {
  Template tpl{"level"};
  Switch* sw;
  Platform* platform;
  SceneObject* waypoint;
  Level(SceneObject* outsideEffect, Journal& j) {
    SceneObject& root = tpl.root();
    SceneObject* swObj = root.CreateChild("switch");
    sw = swObj->AddComponent<Switch>();
    sw->keyItem = 42;
    SceneObject* plat = root.CreateChild("platform");
    platform = plat->AddComponent<Platform>();
    waypoint = plat->CreateChild("waypoint");
    waypoint->transform().SetLocalPosition({0, 0, 3});
    platform->wiredSwitch = sw;
    platform->target = &waypoint->transform();
    platform->effect = outsideEffect;
    platform->speed = 9;
    plat->AddComponent<Recorder>(&j, "plat");
  }
};

}  // namespace

TEST(Clone, RemapsReferencesIntoTheCloneAndKeepsOutsideOnes) {
  Journal j;  // outlives the app: behaviours write to it when the app shuts down
  HeadlessApp app;
  SceneObject* effect = app.scene().CreateObject("effect");
  Level level(effect, j);
  EXPECT_TRUE(j.empty()) << "a template never receives lifecycle calls";

  SceneObject* clone = app.scene().Instantiate(level.tpl.root(), Vec3{5, 0, 0}, Quat::Identity());
  auto* p = clone->transform().Find("platform")->gameObject().GetComponent<Platform>();
  auto* s = clone->transform().Find("switch")->gameObject().GetComponent<Switch>();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_NE(p, level.platform);
  EXPECT_EQ(p->wiredSwitch.get(), s) << "a reference inside the template must name the clone's object";
  EXPECT_NE(p->target, &level.waypoint->transform());
  EXPECT_TRUE(p->target->IsChildOf(clone->transform()));
  EXPECT_EQ(p->effect.get(), effect) << "references outside the template are kept";
  EXPECT_EQ(p->speed, 9) << "settings are copied";
  EXPECT_EQ(s->keyItem, 42);
  EXPECT_NEAR(p->target->position().x, 5, 1e-5) << "clone placed at the requested pose";
  EXPECT_EQ(j, (Journal{"plat.Awake", "plat.OnEnable"}));
  app.Step();
  EXPECT_EQ(j[2], "plat.Start");
}

TEST(Clone, TwoClonesAreIndependentAndTheTemplateStaysPut) {
  Journal j;  // outlives the app: behaviours write to it when the app shuts down
  HeadlessApp app;
  Level level(nullptr, j);
  SceneObject* a = app.scene().Instantiate(level.tpl.root());
  SceneObject* b = app.scene().Instantiate(level.tpl.root());
  auto* pa = a->transform().Find("platform")->gameObject().GetComponent<Platform>();
  auto* pb = b->transform().Find("platform")->gameObject().GetComponent<Platform>();
  EXPECT_NE(pa->wiredSwitch.get(), pb->wiredSwitch.get());
  pa->wiredSwitch->keyItem = 1;
  EXPECT_EQ(pb->wiredSwitch->keyItem, 42);
  EXPECT_EQ(level.sw->keyItem, 42);
  app.scene().Destroy(a);
  app.Step();
  EXPECT_EQ(level.platform->wiredSwitch.get(), level.sw) << "destroying a clone leaves the template intact";
  EXPECT_EQ(app.scene().FindObjectsOfType<Platform>().size(), 1u);
}

TEST(Clone, InactiveChildrenStayAsleepUntilActivated) {
  Journal j;  // outlives the app: behaviours write to it when the app shuts down
  HeadlessApp app;
  Template tpl("t");
  SceneObject* hidden = tpl.root().CreateChild("hidden");
  hidden->AddComponent<Recorder>(&j, "h");
  hidden->SetActive(false);
  SceneObject* clone = app.scene().Instantiate(tpl.root());
  EXPECT_TRUE(j.empty());
  SceneObject* h = &clone->transform().Find("hidden")->gameObject();
  EXPECT_FALSE(h->activeInHierarchy());
  h->SetActive(true);
  EXPECT_EQ(j, (Journal{"h.Awake", "h.OnEnable"}));
}
