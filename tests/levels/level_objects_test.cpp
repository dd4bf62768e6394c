/*
 * Plays small fixture levels in the assembled game scene and checks what their pieces do turn by
 * turn. A test usually builds a LevelWorld, enters a level with Start, passes Play a string of
 * moves, and then reads the outcome, the cube's position or components fetched with All. Game
 * state is reached through statics such as GameManager::Instance, so the world has to exist before
 * they are used. The water tests at the end compare meshes instead, point by point.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelWorld.h"
#include "engine/core/Api.h"
#include "engine/core/Scene.h"
#include "game/core/Swarm.h"
#include "engine/view/ParticleSystem.h"
#include "game/save/DataManager.h"
#include "game/level/CharacterReward.h"
#include "game/level/EndPoint.h"
#include "game/level/Coin.h"
#include "game/level/Elevator.h"
#include "game/level/Interactive.h"
#include "game/level/Inventory.h"
#include "game/level/LoopMover.h"
#include "game/level/Mover.h"
#include "game/level/WaterSurface.h"
#include "game/catalogue/LevelManager.h"
#include "game/core/GameManager.h"
#include "engine/core/Template.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/player/PlayerState.h"

using namespace voxelle;
using voxelle::testing::LevelWorld;

TEST(MoverBridge, IsThereEveryOtherTurnAndCarriesTheCube) {
  LevelWorld w({"mover_bridge.json"});
  w.Start(0);
  // The bridge's x runs 1, 0, 1 over two turns. The cube rolls onto it while it is at 0, so the
  // step back takes the cube along and both end at x 1.
  Mover* bridge = w.All<Mover>().at(0);
  EXPECT_NEAR(bridge->transform().position().x, 1, 1e-4);
  w.Play("D");
  EXPECT_NEAR(bridge->transform().position().x, 0, 1e-3) << "one step toward the path";
  w.Play("D");
  EXPECT_NEAR(bridge->transform().position().x, 1, 1e-3) << "and back again";
  EXPECT_NEAR(w.Cube().x, 1, 1e-3) << "the cube rode the bridge";
  const auto last = w.Play("DD");
  EXPECT_EQ(last.result, "win");
}

TEST(Elevators, TurnBasedAndLandingElevatorsLiftTheCube) {
  LevelWorld w({"elevator_ride.json"});
  w.Start(0);
  auto elevators = w.All<Elevator>();
  ASSERT_EQ(elevators.size(), 2u);
  EXPECT_NE(elevators[0]->body(), nullptr) << "the body moved to its own child";
  w.Play("D");
  // The cube rides one unit above the elevator's own position: 1 + 1 gives 2 here, and 2 + 1 gives
  // 3 on the second elevator below.
  EXPECT_NEAR(w.Cube().y, 2, 1e-3) << "the turn-based elevator stepped up with the cube";
  w.Play("D");
  EXPECT_NEAR(elevators[0]->transform().position().y, 0, 1e-3) << "and went back down on the next turn";
  EXPECT_NEAR(elevators[1]->transform().position().y, 1, 1e-3) << "a landing elevator waits for a landing";
  w.Play("D");
  EXPECT_NEAR(elevators[1]->transform().position().y, 2, 1e-3);
  EXPECT_NEAR(w.Cube().y, 3, 1e-3);
  EXPECT_EQ(w.Play("DD").result, "win");
}

TEST(Elevators, ALandingBouncesTheBodyTheCubeRidesAndTheNextRollWaitsForIt) {
  LevelWorld w({"elevator_ride.json"});
  w.Start(0);
  Elevator* e = w.All<Elevator>().at(0);
  ASSERT_NE(e->body(), nullptr);
  Transform* crusher = e->body()->transform().Find("Crusher");
  ASSERT_NE(crusher, nullptr) << "the crush volume rides with the body, so the bounce crushes no one";
  w.Play("D");  // onto the turn-based elevator, which steps up with the cube
  // The body's dip reaches the cube through this parent link; without it the readings below would
  // say nothing about the rider.
  ASSERT_EQ(w.game.player->transform().parent(), &e->body()->transform()) << "the cube rides the body";
  e->On(4.f);  // a landing after a fall higher than 3: the large bounce
  float deepest = 0;
  int lockedFrames = 0;
  // Seventy steps cover the whole bounce: the lock has to hold for at least 55 of them and be gone
  // by the last. Local height is read, so the elevator's own step up does not count toward the
  // dip.
  for (int i = 0; i < 70; ++i) {
    w.app.Step();
    deepest = std::min(deepest, e->body()->transform().localPosition().y);
    lockedFrames += PlayerState::isLockController;
  }
  EXPECT_LT(deepest, -1.f) << "the body, with the cube on it, dips";
  EXPECT_GE(lockedFrames, 55) << "no roll starts while the body bounces";
  EXPECT_FALSE(PlayerState::isLockController);
  EXPECT_FLOAT_EQ(e->body()->transform().localPosition().y, 0.f) << "back at rest";
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

TEST(Elevators, ComingDownOnTheCubeCrushesIt) {
  LevelWorld w({"elevator_crush.json"});
  w.Start(0);
  const auto out = w.Play("D");
  EXPECT_EQ(out.result, "lose");
}

TEST(Conveyor, AHazardRunsACycleOfFourTurns) {
  LevelWorld w({"conveyor.json"});
  w.Start(0);
  LoopMover* c = w.All<LoopMover>().at(0);
  std::vector<float> xs;
  const char* moves[] = {"D", "U", "D", "U", "D", "U", "D"};
  for (const char* m : moves) {
    // A hit would end the run, and the turns after it would measure nothing.
    ASSERT_EQ(w.Play(m).result, "playing");
    xs.push_back(c->transform().position().x - 5);
  }
  // Distances from x 5: three turns out to 3, the fourth back to 0, then the cycle begins again,
  // so seven turns show one full cycle and three turns of the next.
  const std::vector<float> expected = {1, 2, 3, 0, 1, 2, 3};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3) << "turn " << i + 1;
}

TEST(Switch, NeedsItsKeyAndUsesItUp) {
  struct Case {
    const char* what;
    const char* moves;
    const char* result;
  };
  const Case cases[] = {{"with the key the gate slides into place", "DDDD", "win"},
                        {"without the key the gate stays away", "RDDLD", "lose"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w({"switch_key.json"});
    w.Start(0);
    EXPECT_EQ(w.Play(c.moves).result, c.result);
    // True in both cases by different routes: in the first the switch has used the key up, in the
    // second it was never picked up.
    EXPECT_FALSE(w.game.player->GetComponent<Inventory>()->Holds("blue"));
  }
}

TEST(Switch, APressMovesEveryGateAndARevivePutsItBack) {
  LevelWorld w({"switch_key.json"});
  w.Start(0);
  Interactive* gate = w.All<Interactive>().at(0);
  w.Play("DD");
  EXPECT_TRUE(gate->isMoved());
  EXPECT_NEAR(gate->transform().position().x, 0, 1e-3);
  // Die right after: back off the switch into nothing.
  EXPECT_EQ(w.Play("L").result, "lose");
  // SaveMe goes back only to the start of the fatal gesture. The press belonged to an earlier
  // move, so it stands, while RePlay below undoes it.
  GameManager::Instance->SaveMe();
  EXPECT_TRUE(gate->isMoved()) << "the press happened before the fatal gesture began";
  GameManager::Instance->RePlay();
  w.app.RunFrames(120);
  EXPECT_FALSE(gate->isMoved());
  EXPECT_NEAR(gate->transform().position().x, 1, 1e-3) << "a replay glides it home";
}

TEST(Inventory, TwoItemsWithOneIdAreUsedOnePerPress) {
  LevelWorld w({"switch_key.json"});
  w.Start(0);
  auto* inv = w.game.player->GetComponent<Inventory>();
  inv->AddItem("blue");
  inv->AddItem("blue");
  // CheckItem takes one item when it finds it, Holds only looks. Two were added, so two checks
  // succeed and the third finds nothing.
  EXPECT_TRUE(inv->CheckItem("blue"));
  EXPECT_TRUE(inv->Holds("blue"));
  EXPECT_TRUE(inv->CheckItem("blue"));
  EXPECT_FALSE(inv->CheckItem("blue"));
  EXPECT_FALSE(inv->CheckItem("red")) << "an item not held changes nothing";
}

TEST(Coins, ReplayBringsAllBackAndReviveOnlyTheFatalTurns) {
  LevelWorld w({"coins.json"});
  w.Start(0);
  // A taken coin is switched off, not destroyed, so these pointers still serve after the revive
  // and the replay.
  auto coins = w.All<Coin>();
  ASSERT_EQ(coins.size(), 2u);
  auto* state = w.game.player->GetComponent<PlayerState>();
  EXPECT_EQ(state->coinCount, 2);
  w.Play("D");
  EXPECT_EQ(state->coin, 1);
  EXPECT_EQ(w.Play("D").result, "lose");  // takes the coin over the hole on the way down
  EXPECT_FALSE(coins[1]->gameObject().activeSelf());
  GameManager::Instance->SaveMe();
  EXPECT_FALSE(coins[0]->gameObject().activeSelf()) << "taken before the fatal turn: stays taken";
  EXPECT_TRUE(coins[1]->gameObject().activeSelf()) << "taken in the fatal turn: back";
  EXPECT_EQ(state->coin, 1);
  w.Play("D");
  EXPECT_EQ(GameManager::gameState, GameState::Lose);
  GameManager::Instance->RePlay();
  EXPECT_TRUE(coins[0]->gameObject().activeSelf());
  EXPECT_TRUE(coins[1]->gameObject().activeSelf());
  EXPECT_EQ(state->coin, 0);
  EXPECT_EQ(w.Play("DL").result, "win");
  // Only the winning run is banked, and it took one coin; those picked up in the lost attempts are
  // not added.
  EXPECT_EQ(DataManager::instance->GetCoin(), 1);
}

TEST(Exit, UnlocksAndSelectsTheNextLevel) {
  LevelWorld w({"switch_key.json", "mover_bridge.json"});
  w.Start(0);
  EXPECT_FALSE(DataManager::instance->CheckUnlockLevel("t.1"));
  EXPECT_EQ(w.Play("DDDD").result, "win");
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("t.1"));
  EXPECT_EQ(LevelManager::Instance->nextLevel.DisplayName(), "t.1");
  // The win itself has set nextLevel, so StartGame alone enters t.1, the second fixture.
  GameManager::Instance->StartGame();
  w.app.Step();  // the old level goes at the end of the frame
  EXPECT_EQ(w.All<Mover>().size(), 1u) << "the next level is the bridge";
}

TEST(Character, TheFigureStandsTheCubesSizeAndIsRescuedByRollingOntoIt) {
  LevelWorld w({"figure.json"});
  w.Start(0);
  auto figures = w.All<CharacterReward>();
  ASSERT_EQ(figures.size(), 1u);
  Transform& holder = figures[0]->transform();
  // The child is read next, so an empty holder has to stop the test here. Its expected scale is 1
  // / 40 = 0.025.
  ASSERT_GT(holder.childCount(), 0) << "the snowman's model is built under the figure";
  // Models are 40 units to a cell, like the cube's skins.
  EXPECT_NEAR(holder.GetChild(0)->lossyScale().y, 0.025f, 1e-4);
  EXPECT_EQ(w.Play("D").result, "playing");
  EXPECT_TRUE(figures[0]->isUnlocked()) << "its trigger still covers its cell";
  EXPECT_EQ(w.Play("DD").result, "win");
}

namespace {
// The live particle effects cloned from the template of this name.
std::vector<ParticleSystem*> Effects(LevelWorld& w, const std::string& name) {
  std::vector<ParticleSystem*> found;
  for (ParticleSystem* ps : w.All<ParticleSystem>()) {
    const SceneObject* o = &ps->gameObject();
    // Matches the start of the name, so a clone with a suffix is still found, and looks at the
    // parent too, since the particle system may sit on a child of the cloned object.
    if (o->name().rfind(name, 0) == 0 || (o->parent() && o->parent()->name().rfind(name, 0) == 0)) found.push_back(ps);
  }
  return found;
}
}  // namespace

TEST(Effects, TheExitIsMarkedThreeUnitsAboveIt) {
  LevelWorld w({"mover_bridge.json"});
  w.Start(0);
  EndPoint* exit = w.All<EndPoint>().at(0);
  const auto marker = Effects(w, "PointEndEffect");
  ASSERT_EQ(marker.size(), 1u);
  const SceneObject* root = marker[0]->gameObject().parent();
  EXPECT_EQ(root->parent(), &exit->gameObject()) << "the marker rides with the exit";
  EXPECT_NEAR(root->transform().position().y - exit->transform().position().y, 3.f, 1e-4);
  w.app.RunFrames(30);
  EXPECT_TRUE(marker[0]->isPlaying());
  EXPECT_FALSE(marker[0]->particles().empty()) << "it glows";
}

// Notes each burst the moment it shows, with where the cube is then: a coin's
// pop is over before the roll that took it has settled.
class BurstWatch : public Behaviour {
  VOXELLE_COMPONENT(BurstWatch)
 public:
  // Start of the object name to look for. Set it and cube before the next frame, since Update
  // reads both.
  std::string name;
  const SceneObject* cube = nullptr;
  int seen = 0;
  Vec3 offset;  // from the cube, when first seen
  void Update() override {
    for (ParticleSystem* ps : CurrentScene().FindObjectsOfType<ParticleSystem>(true)) {
      // Bursts are remembered by instance id, so one that stays for several frames is counted once
      // and no pointer to a system that has since gone is kept.
      if (ps->gameObject().name().rfind(name, 0) != 0 || std::find(ids_.begin(), ids_.end(), ps->GetInstanceID()) != ids_.end())
        continue;
      // An empty list means this is the first burst; later ones leave the offset alone.
      if (ids_.empty()) offset = ps->transform().position() - cube->transform().position();
      ids_.push_back(ps->GetInstanceID());
      ++seen;
    }
  }

 private:
  std::vector<int> ids_;
};

TEST(Effects, EachMishapPickUpAndPressShowsItsBurstWhichThenGoes) {
  struct Case {
    const char* level;
    const char* moves;
    const char* effect;
    const char* result;
  };
  const Case cases[] = {
      {"water_fall.json", "D", "DieByWater", "lose"},
      {"enemy_touch.json", "D", "DieEffect", "lose"},
      {"hazard_hit.json", "D", "DieByBullet", "lose"},
      {"high_drop.json", "D", "FallGround", "playing"},
      {"coins.json", "D", "CoinPop", "playing"},
      {"switch_key.json", "DD", "SwitchPress", "playing"},  // the key first, then the switch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    LevelWorld w({c.level});
    w.Start(0);
    ASSERT_TRUE(Effects(w, c.effect).empty());
    auto* watch = w.app.scene().CreateObject("BurstWatch")->AddComponent<BurstWatch>();
    watch->name = c.effect;
    watch->cube = w.game.player;
    w.app.Step();
    EXPECT_EQ(w.Play(c.moves).result, c.result);
    w.app.Step();  // a burst of the last frame is seen on the next
    EXPECT_EQ(watch->seen, 1);
    // Where the cube met its end (a cube in water sinks on below its splash).
    EXPECT_LT(std::abs(watch->offset.x) + std::abs(watch->offset.z), 1.f) << "where the cube was";
    w.app.RunSeconds(2.5f);
    EXPECT_TRUE(Effects(w, c.effect).empty()) << "it removes itself";
  }
}

namespace {
// Exact equality, with no tolerance, so even a slight wave counts as a change. Sizes are compared
// first, which keeps the loop inside both meshes.
bool SameSheet(const RenderMesh& a, const RenderMesh& b) {
  auto same = [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  if (a.vertices().size() != b.vertices().size() || a.normals().size() != b.normals().size() ||
      a.colors().size() != b.colors().size() || a.triangles() != b.triangles())
    return false;
  for (std::size_t i = 0; i < a.vertices().size(); ++i)
    if (!same(a.vertices()[i], b.vertices()[i]) || !same(a.normals()[i], b.normals()[i]) ||
        !(a.colors()[i] == b.colors()[i]))
      return false;
  return true;
}
// Hands back the mesh itself, not a copy, so callers can compare addresses to see whether two
// levels share one sheet. The level needs a child named WaterSurface with a mesh in its filter.
const RenderMesh& SheetOf(const SceneObject& level) {
  return *level.transform().Find("WaterSurface")->gameObject().GetComponent<MeshFilter>()->mesh;
}
}  // namespace

// The water sheet's still shape is worked out with the level's template;
// each entry starts from it and takes a copy of its own once its waves move,
// so neither the template nor the next entry moves with them.
TEST(WaterSheet, EachEntryStartsStillFromItsTemplateAndMovesOnlyItsOwnCopy) {
  LevelWorld w({"water_fall.json"});
  const auto tpl = LevelManager::Instance->FindLevel(LevelData("t", "0")).get();
  ASSERT_TRUE(tpl);
  const auto* kept = tpl->root().transform().Find("WaterSurface")->gameObject().GetComponent<WaterSurface>();
  // The still shape as a sheet nobody prepared works it out when it wakes.
  SceneObject* fresh = w.app.scene().CreateObject("Unprepared");
  // Kept inactive while it is put together, so the sheet wakes only once cells and colour are in
  // place.
  fresh->SetActive(false);
  fresh->AddComponent<MeshFilter>();
  auto* unprepared = fresh->AddComponent<WaterSurface>();
  unprepared->cells = kept->cells;
  unprepared->colour = kept->colour;
  fresh->SetActive(true);
  const RenderMesh still = *fresh->GetComponent<MeshFilter>()->mesh;
  ASSERT_FALSE(still.vertices().empty());
  EXPECT_TRUE(SameSheet(SheetOf(tpl->root()), still)) << "the template carries the still sheet";

  LevelManager::Instance->nextLevel = LevelData("t", "0");
  GameManager::Instance->StartGame();
  // Read before any frame has run: equal addresses mean the entry still shares the template's
  // mesh. After three frames they differ, because the entry has made its own.
  EXPECT_EQ(&SheetOf(*LevelManager::Instance->data), &SheetOf(tpl->root())) << "entered still, nothing copied";
  w.app.RunFrames(3);
  const RenderMesh& moving = SheetOf(*LevelManager::Instance->data);
  EXPECT_NE(&moving, &SheetOf(tpl->root()));
  EXPECT_FALSE(SameSheet(moving, still)) << "the waves move";
  EXPECT_TRUE(SameSheet(SheetOf(tpl->root()), still)) << "the template's sheet stays still";

  GameManager::Instance->StartGame();  // a retry
  EXPECT_TRUE(SameSheet(SheetOf(*LevelManager::Instance->data), still));
}

// The sheet covers every cell once with its four quads, and neighbours at
// one height share the corners of their common edge: one point, one wave.
TEST(WaterSheet, CellsSideBySideShareTheirEdgesCornersAndEachIsCoveredOnce) {
  struct Case {
    const char* what;
    std::vector<Vec3> cells;
    std::size_t corners;
  };
  // A cell's four quads have 3 by 3 = 9 corners. Two in a row share an edge of three, 9 + 9 - 3 =
  // 15; a square of four is a grid of 5 by 5 = 25; touching at a corner shares one point, 9 + 9 -
  // 1 = 17. A step in height or a gap shares nothing, which leaves 18.
  const Case cases[] = {
      {"one cell", {{0, 0, 0}}, 9},
      {"two in a row", {{0, 0, 0}, {1, 0, 0}}, 15},
      {"a square of four", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 25},
      {"touching at a corner", {{0, 0, 0}, {1, 0, 1}}, 17},
      {"side by side a level apart", {{0, 0, 0}, {1, 1, 0}}, 18},
      {"far apart", {{0, 0, 0}, {5, 0, -3}}, 18},
  };
  for (const Case& c : cases) {
    const auto mesh = WaterSurface::BuildMesh(c.cells);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    EXPECT_EQ(v.size(), c.corners) << c.what;
    // Four quads of two triangles make 8 triangles a cell, with 3 indexes each.
    ASSERT_EQ(t.size(), c.cells.size() * 8 * 3) << c.what;
    for (std::size_t i = 0; i < v.size(); ++i)
      for (std::size_t k = i + 1; k < v.size(); ++k)
        EXPECT_FALSE(v[i].x == v[k].x && v[i].y == v[k].y && v[i].z == v[k].z) << c.what << ": a corner twice";
    // Each cell's area is covered once, by triangles inside it, clockwise seen from above.
    for (const Vec3& cell : c.cells) {
      float area = 0;
      for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        const Vec3 mid = (a + b + d) * (1.f / 3);
        // A triangle belongs to the cell whose square holds its centre, at a height half a unit
        // above the cell's position; the others are passed over.
        if (std::abs(mid.x - cell.x) >= 0.5f || std::abs(mid.z - cell.z) >= 0.5f || mid.y != cell.y + 0.5f) continue;
        // The vertical part of the cross product of two edges: positive when the triangle faces
        // up, and twice its area. The halves must add up to 1 for a cell; an overlap would give
        // more and a gap less.
        const float up = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
        EXPECT_GT(up, 0) << c.what << ": a triangle facing down";
        area += std::abs(up) * 0.5f;
      }
      EXPECT_FLOAT_EQ(area, 1.f) << c.what << ", the cell at " << cell.x << "," << cell.y << "," << cell.z;
    }
  }
}
