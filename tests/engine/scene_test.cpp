#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "Recorder.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/MoveList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSnapshot.h"

using namespace voxelle;
using voxelle::testing::AddRecorder;
using voxelle::testing::Journal;
using voxelle::testing::Recorder;

namespace {
Journal Only(const Journal& j, const std::string& prefix) {
  Journal out;
  std::copy_if(j.begin(), j.end(), std::back_inserter(out), [&](auto& s) { return s.rfind(prefix, 0) == 0; });
  return out;
}
}  // namespace

TEST(Lifecycle, RunsInTheDocumentedOrder) {
  Journal j, k;  // outlive the app: behaviours write to them when the app shuts down
  HeadlessApp app;
  // Awake and OnEnable happen as soon as the component joins an active object.
  AddRecorder(app.scene().CreateObject("o"), j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

  SceneObject* p = app.scene().CreateObject("p");
  p->SetActive(false);
  AddRecorder(p, k, "p");
  EXPECT_TRUE(k.empty()) << "an inactive object's behaviours are not woken";
  p->SetActive(true);
  app.Step();
  app.Step();
  p->SetActive(false);
  p->SetActive(true);
  app.scene().Destroy(p);
  app.Step();
  const Journal expected = {"p.Awake",   "p.OnEnable",   "p.Start",     "p.Update",  "p.LateUpdate",
                            "p.OnGUI",   "p.Update",     "p.LateUpdate", "p.OnGUI",  "p.OnDisable",
                            "p.OnEnable", "p.Update",    "p.LateUpdate", "p.OnGUI",  "p.OnDisable",
                            "p.OnDestroy"};
  EXPECT_EQ(k, expected);
}

TEST(Lifecycle, CreatedDuringATickStartsOnTheNextFrame) {
  struct Spawner : Behaviour {
    VOXELLE_COMPONENT(Spawner)
    Journal* j = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      AddRecorder(gameObject().scene()->CreateObject("late"), *j, "late");
      j->push_back("spawned");
    }
  };
  Journal j;  // outlives the app: behaviours write to it when the app shuts down
  HeadlessApp app;
  app.scene().CreateObject("s")->AddComponent<Spawner>()->j = &j;
  app.Step();
  EXPECT_EQ(Only(j, "late."), (Journal{"late.Awake", "late.OnEnable"}));
  j.clear();
  app.Step();
  EXPECT_EQ(Only(j, "late."), (Journal{"late.Start", "late.Update", "late.LateUpdate", "late.OnGUI"}));
}

TEST(Lifecycle, DisablingABehaviourSkipsItsTicksButKeepsItAlive) {
  Journal j;  // outlives the app: behaviours write to it when the app shuts down
  HeadlessApp app;
  Recorder* r = AddRecorder(app.scene().CreateObject("o"), j, "r");
  app.Step();
  j.clear();
  r->SetEnabled(false);
  app.Step();
  r->SetEnabled(true);
  EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnEnable"}));
}

TEST(Destroy, IsDeferredAndSafeDuringIteration) {
  // Each killer destroys the object before and after it in the tick order.
  struct Killer : Behaviour {
    VOXELLE_COMPONENT(Killer)
    std::vector<SceneObject*> victims;
    int ticks = 0;
    void Update() override {
      ++ticks;
      for (auto* v : victims) gameObject().scene()->Destroy(v);
      victims.clear();
    }
  };
  Journal j;  // outlives the app: behaviours write to it when the app shuts down
  HeadlessApp app;
  Scene& s = app.scene();
  SceneObject* before = s.CreateObject("before");
  AddRecorder(before, j, "before");
  SceneObject* killerObj = s.CreateObject("killer");
  auto* killer = killerObj->AddComponent<Killer>();
  SceneObject* after = s.CreateObject("after");
  AddRecorder(after, j, "after");
  SceneObject* child = after->CreateChild("child");
  AddRecorder(child, j, "child");
  app.Step();  // starts everything
  j.clear();

  Ref<SceneObject> beforeRef(before), afterRef(after), childRef(child);
  killer->victims = {before, after, before};  // destroying twice is harmless
  app.Step();
  // Everything still ticks this frame, then goes at the end of it.
  EXPECT_EQ(Only(j, "after.").front(), "after.Update");
  EXPECT_EQ(std::count(j.begin(), j.end(), "child.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "before.OnDestroy"), 1);
  EXPECT_FALSE(beforeRef);
  EXPECT_FALSE(afterRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(s.FindObjectsOfType<Recorder>().size(), 0u);
  app.Step();
  EXPECT_EQ(killer->ticks, 3);
}

TEST(Queries, EnumerateInCreationOrderAndSkipInactiveObjects) {
  Journal j;
  HeadlessApp app;
  Scene& s = app.scene();
  SceneObject* a = s.CreateObject("a");
  SceneObject* b = s.CreateObject("b");
  SceneObject* c = b->CreateChild("c");
  Recorder* rc = AddRecorder(c, j, "c");
  Recorder* ra = AddRecorder(a, j, "a");
  Recorder* rb = AddRecorder(b, j, "b");
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{rc, ra, rb}));
  b->SetActive(false);
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{ra}));
  EXPECT_EQ(s.FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(s.Find("c"), nullptr) << "find by name sees active objects only";
  b->SetActive(true);
  EXPECT_EQ(s.Find("c"), c);
  c->SetTag("Coin");
  a->SetTag("Coin");
  EXPECT_EQ(s.FindObjectsWithTag("Coin"), (std::vector<SceneObject*>{a, c}));
}

// Look-ups by type are remembered between calls; whatever joins, leaves or
// is moved up by the scene's compaction in between, a look-up answers as a
// fresh walk would: live components only, in creation order.
TEST(Queries, RememberedLookUpsNeverReturnWhatWasDestroyed) {
  struct Marker : Behaviour {
    VOXELLE_COMPONENT(Marker)
  };
  Journal j;
  HeadlessApp app;
  Scene& s = app.scene();
  std::map<std::string, SceneObject*> objects;
  auto add = [&](const std::string& label) {
    SceneObject* o = s.CreateObject(label);
    AddRecorder(o, j, label);
    o->AddComponent<Marker>();
    objects[label] = o;
  };
  auto labels = [&] {
    std::string out;
    for (Recorder* r : s.FindObjectsOfType<Recorder>()) out += r->label;
    return out;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* recorders;  // asked after every step
  };
  const Step steps[] = {
      {"three join", [&] { add("a"), add("b"), add("c"); }, "abc"},
      {"one asked to go", [&] { s.Destroy(objects["b"]->GetComponent<Recorder>()); }, "ac"},
      {"it goes", [&] { s.FlushDestroyed(); }, "ac"},
      {"one joins after", [&] { add("d"); }, "acd"},
      {"one goes and one joins before the scene tidies up",
       [&] {
         s.Destroy(objects["a"]);
         add("e");
         s.FlushDestroyed();
       },
       "cde"},
      {"a copy joins", [&] { s.Instantiate(*objects["c"])->GetComponent<Recorder>()->label = "f"; }, "cdef"},
      {"all but the last go", [&] {
         for (const char* l : {"c", "d", "e"}) s.Destroy(objects[l]);
         s.FlushDestroyed();
       }, "f"},
  };
  std::size_t markersSeen = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(labels(), step.recorders);
    Recorder* first = s.FindObjectOfType<Recorder>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, std::string(1, step.recorders[0]));
    // Markers are asked for only now and then: their list catches up on
    // what joined, left and moved meanwhile.
    if (i % 3 == 2 || i + 1 == std::size(steps)) {
      markersSeen = s.FindObjectsOfType<Marker>().size();
      EXPECT_EQ(markersSeen, s.FindObjectsOfType<Marker>(true).size());
      std::size_t alive = 0;
      for (const auto& root : s.roots()) alive += root->GetComponent<Marker>() != nullptr && !root->IsDestroyRequested();
      EXPECT_EQ(markersSeen, alive);
    }
  }
}

TEST(TransformHierarchy, WorldPoseFollowsTheParentChain) {
  HeadlessApp app;
  SceneObject* parent = app.scene().CreateObject("parent");
  SceneObject* child = parent->CreateChild("child");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);  // forward of a parent turned 90° is +X, scaled by 2
  EXPECT_NEAR(p.z, 0, 1e-4);

  // Reparenting keeps the world pose by default.
  child->SetParent(nullptr);
  EXPECT_TRUE(child->transform().position() == p);
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);
  child->SetParent(parent);
  EXPECT_TRUE(child->transform().localPosition() == Vec3(0, 0, 1));

  // Moving the parent moves the cached child pose too.
  parent->transform().SetPosition({0, 5, 0});
  EXPECT_NEAR(child->transform().position().y, 5, 1e-4);
  EXPECT_EQ(parent->transform().GetChild(0), &child->transform());
  EXPECT_TRUE(child->transform().IsChildOf(parent->transform()));
}

TEST(TransformHierarchy, RefusesACycle) {
  HeadlessApp app;
  SceneObject* a = app.scene().CreateObject("a");
  SceneObject* b = a->CreateChild("b");
  a->SetParent(b);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(Instances, NumbersAreUniqueAndRefsEmptyAfterFree) {
  HeadlessApp app;
  SceneObject* a = app.scene().CreateObject("a");
  SceneObject* b = app.scene().CreateObject("b");
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  Ref<SceneObject> ra(a);
  app.scene().Destroy(a);
  EXPECT_TRUE(ra) << "still there until the end of the frame";
  app.Step();
  EXPECT_FALSE(ra);
}

// The physics world keeps up with moves through this list: a watched
// transform is listed once per look however often it moved, a parent's move
// lists its watched children, and an unwatched one is never listed.
TEST(TransformHierarchy, WatchedTransformsAreListedOncePerLookWhenTheyOrTheirParentsMove) {
  HeadlessApp app;
  SceneObject* parent = app.scene().CreateObject("parent");
  SceneObject* child = app.scene().CreateObject("child");
  SceneObject* other = app.scene().CreateObject("other");
  child->SetParent(parent);
  MoveList list;
  child->transform().Watch(list);
  other->transform().Watch(list);
  other->transform().Watch(list);  // a second collider on the same object
  const std::vector<Transform*> childOnly{&child->transform()};

  child->transform().SetLocalPosition({1, 0, 0});
  child->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  EXPECT_EQ(list.Take(), childOnly) << "listed once for two changes";
  EXPECT_TRUE(list.Take().empty());
  parent->transform().SetPosition({0, 3, 0});
  EXPECT_EQ(list.Take(), childOnly) << "the parent's move moves the child";

  other->transform().Unwatch();
  other->transform().SetPosition({2, 0, 0});
  EXPECT_EQ(list.Take().size(), 1u) << "still watched by the second";
  other->transform().SetPosition({3, 0, 0});
  other->transform().Unwatch();
  EXPECT_TRUE(list.Take().empty()) << "the last unwatch takes it off the list";
  other->transform().SetPosition({4, 0, 0});
  EXPECT_TRUE(list.Take().empty());
}

// Restoring the state a level is already in touches no transform, so
// nothing downstream (physics, batches) has anything to take again; a
// restore that moves a piece stamps only that piece and its children.
TEST(TransformHierarchy, ARestoreStampsOnlyWhatItMoves) {
  Journal journal;  // outlives the app
  HeadlessApp app;
  SceneObject* level = app.scene().CreateObject("level");
  SceneObject* floor = app.scene().CreateObject("floor");
  SceneObject* mover = app.scene().CreateObject("mover");
  floor->SetParent(level);
  mover->SetParent(level);
  AddRecorder(mover, journal, "m");  // a behaviour makes it part of the state
  SceneSnapshot snap;
  snap.Cover(level, {});
  const auto start = snap.Capture();
  const auto floorStamp = floor->transform().changeStamp();
  ASSERT_TRUE(snap.Restore(start));
  EXPECT_EQ(floor->transform().changeStamp(), floorStamp) << "nothing differed";

  mover->transform().SetLocalPosition({0, 0, 5});
  const auto moverStamp = mover->transform().changeStamp();
  ASSERT_TRUE(snap.Restore(start));
  EXPECT_EQ(mover->transform().localPosition(), Vec3::Zero());
  EXPECT_GT(mover->transform().changeStamp(), moverStamp);
  EXPECT_EQ(floor->transform().changeStamp(), floorStamp) << "the level root stayed put";
}

// A piece that moved to another parent goes back under the one it had,
// whatever kind of parent that was and wherever the static blocks around it
// stand in the cover's order; the state read back is the state captured.
TEST(TransformHierarchy, ARestorePutsEachPieceBackUnderItsParent) {
  struct Case {
    const char* name;
    int homeParent;  // 0: the level, 1: a static block, 2: another piece, 3: outside the cover
    int movedTo;     // the same, where the piece was put before the restore
  };
  const Case cases[] = {
      {"level to piece", 0, 2},        {"level to block", 0, 1},   {"level to outside", 0, 3},
      {"block to level", 1, 0},        {"piece to outside", 2, 3}, {"outside to block", 3, 1},
      {"outside to level", 3, 0},      {"block to piece", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    HeadlessApp app;
    SceneObject* level = app.scene().CreateObject("level");
    std::vector<SceneObject*> blocks;
    for (int i = 0; i < 6; ++i) {  // static blocks on both sides of the pieces
      blocks.push_back(app.scene().CreateObject("block"));
      blocks.back()->SetParent(level);
      blocks.back()->transform().SetLocalPosition({float(i), 0, 0});
    }
    SceneObject* other = app.scene().CreateObject("other");
    other->SetParent(blocks[2]);
    AddRecorder(other, journal, "o");
    SceneObject* outside = app.scene().CreateObject("outside");
    outside->transform().SetPosition({0, 7, 0});
    SceneObject* parents[] = {level, blocks[4], other, outside};
    SceneObject* piece = app.scene().CreateObject("piece");
    piece->SetParent(parents[c.homeParent], false);
    piece->transform().SetLocalPosition({1, 2, 3});
    AddRecorder(piece, journal, "p");
    SceneSnapshot snap;
    SceneObject* roots[] = {c.homeParent == 3 ? piece : nullptr};
    snap.Cover(level, roots);
    const auto start = snap.Capture();

    piece->SetParent(parents[c.movedTo], true);
    piece->transform().SetLocalPosition({9, 9, 9});
    const auto moved = snap.Capture();
    ASSERT_TRUE(snap.Restore(start));
    EXPECT_EQ(piece->parent(), parents[c.homeParent]);
    EXPECT_EQ(piece->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(snap.Capture(), start);
    // A parent outside the cover cannot be named, so that state is refused.
    EXPECT_EQ(snap.Restore(moved), c.movedTo != 3 || c.homeParent == 3);
    if (c.movedTo == 3 && c.homeParent != 3) continue;
    EXPECT_EQ(piece->parent(), parents[c.movedTo]);
    EXPECT_EQ(piece->transform().localPosition(), (Vec3{9, 9, 9}));
  }
}
