#include <gtest/gtest.h>

#include "HintWorld.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SpriteRenderer.h"
#include "game/level/ObjectMove.h"

namespace voxelle::testing {
namespace {

struct Parts {
  SpriteRenderer* ground;
  MeshRenderer* pointer;
  ObjectRotation* spinner;
  explicit Parts(Checkpoint& c)
      : ground(c.transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()),
        pointer(c.transform().GetChild(1)->gameObject().GetComponent<MeshRenderer>()),
        spinner(c.transform().GetChild(1)->gameObject().GetComponent<ObjectRotation>()) {}
  bool visible() const { return ground->enabled && pointer->enabled; }
};

TEST(Checkpoint, StartsHiddenAndTagsItself) {
  HintWorld h(2);
  for (Checkpoint* c : h.Path()) {
    Parts p(*c);
    EXPECT_TRUE(c->gameObject().CompareTag(GameKey::CHECKPOINT_TAG));
    EXPECT_FALSE(p.visible());
    EXPECT_FALSE(p.spinner->enabled());
    EXPECT_EQ(c->alpha(), 0.f);
  }
}

TEST(Checkpoint, FadesInWhenShownAndOutOnceReachedThenHides) {
  HintWorld h(2);
  h.w.game->UseHint();
  Checkpoint* c = h.Numbered(1);
  Parts p(*c);
  EXPECT_TRUE(p.visible());
  EXPECT_TRUE(p.spinner->enabled());
  h.w.app.RunSeconds(1.f);
  const float early = c->alpha();
  EXPECT_GT(early, 0.f);
  EXPECT_LT(early, 255.f);
  h.w.app.RunSeconds(2.1f);
  EXPECT_EQ(c->alpha(), 255.f);  // ends exactly on full once the fade's time is up
  EXPECT_EQ(p.ground->color.a, 255.f);

  h.w.Roll('D');
  EXPECT_TRUE(c->IsPassed());
  EXPECT_FALSE(p.spinner->enabled());
  h.w.app.RunSeconds(1.f);
  EXPECT_LT(c->alpha(), 255.f);
  h.w.app.RunSeconds(2.1f);  // 3 s after entering
  EXPECT_FALSE(p.visible());
  EXPECT_EQ(p.ground->color, Rgba(0, 0, 0, 0));
}

TEST(Checkpoint, AnUnrevealedOneIsPassedUnseenAndResetForgetsBoth) {
  HintWorld h(2);
  h.w.Roll('D');
  Checkpoint* c = h.Numbered(1);
  Parts p(*c);
  EXPECT_TRUE(c->IsPassed());
  EXPECT_FALSE(c->IsShown());
  EXPECT_FALSE(p.visible());
  h.w.app.RunSeconds(3.5f);
  EXPECT_EQ(c->alpha(), 0.f);
  c->Reset();
  EXPECT_FALSE(c->IsPassed());
  EXPECT_FALSE(c->IsShown());
}

TEST(Checkpoint, OnlyThePlayerCounts) {
  HintWorld h(2);
  int reached = 0;
  Checkpoint* c = h.Numbered(1);
  c->PlayerReached = [&](int) { ++reached; };
  SceneObject* other = h.w.app.scene().CreateObject("Crate");
  c->OnTriggerEnter(*other->AddComponent<BoxCollider>());
  EXPECT_FALSE(c->IsPassed());
  h.Reach(1);
  h.Reach(1);
  EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace voxelle::testing
